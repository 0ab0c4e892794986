/*
 * Creates the server's tables or brings existing ones up to the current schema version, on either
 * store. The SQL is written once with marks in place of the types that differ, and each store's
 * table of types fills them in just before the text runs. Both paths read the version stored in
 * the database, create the version 1 tables if there is none, run the later steps in order and
 * store the new version. They count on the caller's transaction, so that a failure halfway leaves
 * neither half the tables nor a wrong version.
 */
#include "banco/esquema.h"

#include "banco/dobra_texto.h"
#include "registro_log.h"

#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

namespace norvak::servidor {
namespace {

// Goes up by one with each entry added to migracoes. Databases already at a version never run its
// step again, so a change to the tables needs a new entry rather than an edit of an old one.
constexpr int versaoEsquema = 4;

// Both stores' tables from one text: {CHAVE} is a given key, {CHAVE_GERADA} a key the database
// numbers, {INTEIRO} a 64-bit integer and {NOME} the user name, unique regardless of ASCII case.
constexpr std::string_view sqlEsquema = R"SQL(
CREATE TABLE usuario (
  codigo {CHAVE},
  nome {NOME},
  hash_senha TEXT NOT NULL,
  nome_exibicao TEXT NOT NULL,
  empresa TEXT NOT NULL,
  modulo_estoque TEXT,
  modulo_producao TEXT,
  modulo_expedicao TEXT,
  modulo_dashboard TEXT
);

-- estoque 1: finished products (/estoque); 2: warehouse (/estoque2).
CREATE TABLE material (
  material {CHAVE},
  estoque INTEGER NOT NULL CHECK (estoque IN (1, 2)),
  desc_completa TEXT NOT NULL,
  unidade TEXT,
  cod_extra TEXT,
  saldo_milli {INTEIRO} NOT NULL DEFAULT 0,
  saldo_min {INTEIRO} NOT NULL DEFAULT 0,
  saldo_max {INTEIRO} NOT NULL DEFAULT 0
);
CREATE INDEX material_estoque ON material (estoque, material);

CREATE TABLE producao (
  material {CHAVE} REFERENCES material (material),
  saldo_milli {INTEIRO} NOT NULL DEFAULT 0,
  status TEXT NOT NULL CHECK (status IN ('S', 'N'))
);

-- One row per posting, stock and production alike.
CREATE TABLE movimento (
  id {CHAVE_GERADA},
  quando TEXT NOT NULL,
  codigo_usuario {INTEIRO} NOT NULL REFERENCES usuario (codigo),
  modulo TEXT NOT NULL CHECK (modulo IN ('ESTOQUE', 'PRODUCAO')),
  material {INTEIRO} NOT NULL REFERENCES material (material),
  operacao TEXT NOT NULL,
  quantidade_milli {INTEIRO} NOT NULL,
  saldo_anterior_milli {INTEIRO} NOT NULL,
  saldo_posterior_milli {INTEIRO} NOT NULL,
  observacao TEXT NOT NULL
);
CREATE INDEX movimento_material ON movimento (material);

-- Sales orders; those without a dispatch date wait for dispatch.
CREATE TABLE pedido_venda (
  pedido {CHAVE},
  dt_pedido TEXT NOT NULL,
  cliente {INTEIRO},
  razao_social TEXT,
  vlr_total_centavos {INTEIRO} NOT NULL,
  observacao TEXT,
  dt_despacho TEXT,
  obs_despacho TEXT,
  despachado_em TEXT,
  despachado_por {INTEIRO} REFERENCES usuario (codigo)
);
CREATE INDEX pedido_venda_dt_pedido ON pedido_venda (dt_pedido);

-- Receivables (R) and payables (P); baixa is the settlement date, NULL while open.
CREATE TABLE conta (
  id {CHAVE_GERADA},
  tipo TEXT NOT NULL CHECK (tipo IN ('R', 'P')),
  pessoa TEXT NOT NULL,
  valor_centavos {INTEIRO} NOT NULL,
  vencimento TEXT NOT NULL,
  baixa TEXT
);
CREATE INDEX conta_tipo_vencimento ON conta (tipo, vencimento);
CREATE INDEX conta_tipo_baixa ON conta (tipo, baixa);
)SQL";

// What each version added to the one before, in the same text form: entry i takes a database of
// version i + 1 to version i + 2. A new database gets the tables of version 1 and then all of them.
constexpr std::string_view migracoes[] = {
    R"SQL(
-- The answers of postings sent with an Idempotency-Key, per acting user (0: a dispatch that named no
-- user) and key, kept at least 7 days; criada_em in seconds since 1970. The primary key is what makes
-- server processes on one database agree.
CREATE TABLE chave_idempotencia (
  codigo_usuario {INTEIRO} NOT NULL,
  chave TEXT NOT NULL,
  hash_pedido TEXT NOT NULL,
  status INTEGER NOT NULL,
  resposta TEXT NOT NULL,
  criada_em {INTEIRO} NOT NULL,
  PRIMARY KEY (codigo_usuario, chave)
);
CREATE INDEX chave_idempotencia_criada_em ON chave_idempotencia (criada_em);
)SQL",
    R"SQL(
-- Logged-in sessions, kept only as a hash of their token; times in seconds since 1970 (UTC).
CREATE TABLE sessao (
  hash TEXT PRIMARY KEY,
  codigo_usuario {INTEIRO} NOT NULL REFERENCES usuario (codigo),
  criada_em {INTEIRO} NOT NULL,
  ultimo_uso {INTEIRO} NOT NULL
);
CREATE INDEX sessao_ultimo_uso ON sessao (ultimo_uso);
)SQL",
    R"SQL(
-- The logins' brake where several server processes share the database (PostgreSQL; a server on SQLite
-- keeps these counts in its memory): the failures of one user, by its name as lower() gives it, from
-- one address, and the logins of each address in its current minute; times in milliseconds since 1970
-- by the database's clock.
CREATE TABLE freio_falha (
  endereco TEXT NOT NULL,
  usuario TEXT NOT NULL,
  quantas INTEGER NOT NULL,
  proxima {INTEIRO} NOT NULL,
  ultima {INTEIRO} NOT NULL,
  PRIMARY KEY (endereco, usuario)
);
CREATE TABLE freio_endereco (
  endereco TEXT PRIMARY KEY,
  inicio_janela {INTEIRO} NOT NULL,
  logins INTEGER NOT NULL,
  avisado INTEGER NOT NULL
);
)SQL",
};
// Version 4 needs three steps, 1 to 2, 2 to 3 and 3 to 4; a step added without raising the
// version, or the reverse, does not compile.
static_assert(std::size(migracoes) == versaoEsquema - 1);

// INTEGER PRIMARY KEY is SQLite's own row number: given or numbered, and 64-bit.
constexpr std::pair<std::string_view, std::string_view> tiposSqlite[] = {
    {"{CHAVE}", "INTEGER PRIMARY KEY"},
    {"{CHAVE_GERADA}", "INTEGER PRIMARY KEY"},
    {"{INTEIRO}", "INTEGER"},
    {"{NOME}", "TEXT NOT NULL UNIQUE COLLATE NOCASE"},
};
// {NOME} carries no UNIQUE here because the index on lower(nome) in extrasPostgres enforces it
// regardless of case. BY DEFAULT lets an INSERT give its own id, as SQLite's key does.
constexpr std::pair<std::string_view, std::string_view> tiposPostgres[] = {
    {"{CHAVE}", "bigint PRIMARY KEY"},
    {"{CHAVE_GERADA}", "bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"},
    {"{INTEIRO}", "bigint"},
    {"{NOME}", "TEXT NOT NULL"},
};

// What PostgreSQL needs beyond the tables: the unique name and the functions the filters call.
constexpr const char* extrasPostgres = R"SQL(
CREATE UNIQUE INDEX usuario_nome ON usuario (lower(nome));
CREATE FUNCTION instr(text, text) RETURNS integer LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT strpos($1, $2) $$;
)SQL";

// Replaces every mark of the table in a copy of the text: with tiposPostgres, "codigo {CHAVE},"
// becomes "codigo bigint PRIMARY KEY,". The closing brace is part of the mark, so {CHAVE} does not
// match inside {CHAVE_GERADA}. The search goes on after the inserted type, and a mark absent from
// the table stays in the SQL as it is.
template <std::size_t N>
std::string comTipos(std::string_view texto, const std::pair<std::string_view, std::string_view> (&tipos)[N])
{
    std::string sql(texto);
    for (const auto& [marca, tipo] : tipos)
        for (auto i = sql.find(marca); i != std::string::npos; i = sql.find(marca, i + tipo.size()))
            sql.replace(i, marca.size(), tipo);
    return sql;
}

// Any number: it only keeps two servers from creating the tables of a new database at once.
constexpr const char* travaEsquemaPostgres = "SELECT pg_advisory_xact_lock(5318008)";

// Brings a database of the given version (1 for the tables just created) up to this server's; one
// made by a newer server is left alone.
template <std::size_t N>
void migrar(Conexao& conexao, std::int64_t versao,
            const std::pair<std::string_view, std::string_view> (&tipos)[N])
{
    // Checked before any step runs, as this server cannot know what a later version changed in the
    // tables.
    if (versao > versaoEsquema)
        throw ErroBanco(ErroBanco::Tipo::Outro,
                        "banco criado por uma versão mais nova do servidor (esquema " +
                            std::to_string(versao) + ")");
    // From version 2 this runs migracoes[1] and then migracoes[2], and ends at 4; from version 4
    // it runs nothing. versao must be at least 1, since entry versao - 1 is read. It is the
    // function's own copy, so the callers still hold the version they found.
    for (; versao < versaoEsquema; ++versao)
        conexao.executar(comTipos(migracoes[versao - 1], tipos).c_str());
}

// Takes the version found before migrar ran; a database already current logs nothing.
void avisarAtualizacao(std::int64_t versao)
{
    if (versao < versaoEsquema)
        logInfo("banco do esquema " + std::to_string(versao) + " atualizado para o esquema " +
                std::to_string(versaoEsquema));
}

bool criarEsquemaSqlite(Conexao& conexao)
{
    // user_version is a number in the SQLite file's header, 0 until someone sets it, so 0 stands
    // for a database without tables.
    std::int64_t versao = 0;
    {
        // The block ends this reading before the tables are created or altered.
        Comando lida(conexao, "PRAGMA user_version");
        lida.proximo();
        versao = lida.inteiro(0);
    }
    const bool novo = versao == 0;
    if (novo)
        conexao.executar(comTipos(sqlEsquema, tiposSqlite).c_str());
    // A new database has just received the version 1 tables, so it starts from 1 and goes through
    // the same steps as an old one.
    migrar(conexao, novo ? 1 : versao, tiposSqlite);
    if (!novo)
        avisarAtualizacao(versao);
    if (versao != versaoEsquema)
        conexao.executar(("PRAGMA user_version = " + std::to_string(versaoEsquema)).c_str());
    return novo;
}

bool criarEsquemaPostgres(Conexao& conexao)
{
    // Taken before anything else and held until the transaction ends: a second server starting at
    // the same time waits here, and then finds the version row the first one committed instead of
    // creating the tables again.
    Comando(conexao, travaEsquemaPostgres).executar();
    conexao.executar("CREATE TABLE IF NOT EXISTS versao_esquema (versao integer NOT NULL)");
    // Stays empty when the table has no row, which is how a new database is told from an old one.
    std::optional<std::int64_t> versao;
    {
        Comando lida(conexao, "SELECT versao FROM versao_esquema");
        if (lida.proximo())
            versao = lida.inteiro(0);
    }
    // The tables come first because the extras put an index on usuario. The row starts at 1, the
    // version of sqlEsquema, and the UPDATE below raises it after the steps have run.
    if (!versao) {
        conexao.executar(comTipos(sqlEsquema, tiposPostgres).c_str());
        conexao.executar(extrasPostgres);
        conexao.executar(funcaoDobraPostgres().c_str());
        Comando(conexao, "INSERT INTO versao_esquema (versao) VALUES (1)").executar();
    }
    migrar(conexao, versao.value_or(1), tiposPostgres);
    if (versao)
        avisarAtualizacao(*versao);
    // An empty optional differs from any number, so a new database is updated too, from the 1 just
    // inserted to 4. The bound value is built as std::int64_t, the integer type that commands
    // bind.
    if (versao != versaoEsquema)
        Comando(conexao, "UPDATE versao_esquema SET versao = ?")
            .vincular(1, std::int64_t{versaoEsquema})
            .executar();
    return !versao;
}

} // namespace

// Both paths return true only when they created the tables, and a failure leaves as an exception,
// after which the caller's transaction must be rolled back.
bool criarEsquemaSeNovo(Conexao& conexao)
{
    return conexao.dialeto() == Dialeto::Postgres ? criarEsquemaPostgres(conexao)
                                                  : criarEsquemaSqlite(conexao);
}

} // namespace norvak::servidor
