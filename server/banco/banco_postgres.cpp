/*
 * Runs the common SQL on PostgreSQL through libpq. A statement's text has its ? marks numbered and
 * is prepared once per connection under a short name; a command then keeps its values as text,
 * sends them at the first proximo and walks the rows of the result held in memory. Failed results
 * go through falhar, which frees them and throws an ErroBanco whose type tells callers whether the
 * connection was lost or the transaction may be run again. The rest writes and reads the notices
 * of changed lists and describes a URI without its password.
 */
#include "banco/banco_postgres.h"

#include "registro_log.h"

#include <libpq-fe.h>

#include <charconv>
#include <cstring>

namespace norvak::servidor {
namespace {

// ? outside quoted literals become $1, $2...; returns how many there were.
int numerarParametros(std::string_view sql, std::string& saida)
{
    // "a = ? AND b = '?'" becomes "a = $1 AND b = '?'" and gives 1. A doubled quote inside a
    // literal flips the flag twice, so the literal goes on.
    int n = 0;
    bool emLiteral = false;
    for (const char c : sql) {
        if (c == '\'')
            emLiteral = !emLiteral;
        if (c == '?' && !emLiteral) {
            saida += '$';
            saida += std::to_string(++n);
        } else {
            saida += c;
        }
    }
    return n;
}

ErroBanco::Tipo tipoDoEstado(const char* estado)
{
    // The state is null when libpq itself made the error; it then falls through to Outro.
    const std::string_view codigo = estado ? estado : "";
    if (codigo == "40P01" || codigo == "40001")
        return ErroBanco::Tipo::Conflito;
    // Connection exceptions and the server shutting down or starting up.
    if (codigo.starts_with("08") || codigo.starts_with("57P"))
        return ErroBanco::Tipo::Indisponivel;
    if (codigo == "53100")
        return ErroBanco::Tipo::SemEspaco;
    return ErroBanco::Tipo::Outro;
}

std::string semQuebraFinal(const char* texto)
{
    // libpq ends its messages with a line break, which would split a log entry.
    std::string s = texto ? texto : "";
    while (!s.empty() && (s.back() == '\n' || s.back() == ' '))
        s.pop_back();
    return s;
}

// Used in the order bind, proximo, read the columns; reiniciar starts the round again. Columns may
// be read only after a proximo that returned true, since before it there is no result and linha_
// is -1.
class ComandoPostgres : public ComandoBanco {
public:
    ComandoPostgres(ConexaoPostgres& conexao, std::string_view sql) : conexao_(conexao)
    {
        int parametros = 0;
        // Points at the name kept in the connection's cache, so the command must not outlive the
        // connection. Each parameter starts empty, and one never bound is sent as NULL.
        nome_ = &conexao.preparado(sql, parametros);
        valores_.resize(static_cast<std::size_t>(parametros));
    }
    ~ComandoPostgres() override { PQclear(resultado_); }

    void vincular(int indice, const ValorSql& valor) override
    {
        // Index 0 wraps to a huge number, so at() throws for it as for an index past the last
        // parameter.
        auto& destino = valores_.at(static_cast<std::size_t>(indice - 1));
        // Room for the longest 64-bit integer (20 characters) and the longest double to_chars
        // writes in its shortest exact form (24).
        char numero[32];
        if (std::holds_alternative<std::nullptr_t>(valor))
            destino.reset();
        else if (const auto* i = std::get_if<std::int64_t>(&valor))
            destino.emplace(numero, std::to_chars(numero, numero + sizeof numero, *i).ptr);
        else if (const auto* d = std::get_if<double>(&valor))
            destino.emplace(numero, std::to_chars(numero, numero + sizeof numero, *d).ptr);
        else if (std::get<std::string>(valor).find('\0') != std::string::npos)
            // libpq sends texts up to their first NUL: the value would be cut, not refused.
            throw ErroBanco(ErroBanco::Tipo::Outro, "texto com o caractere NUL");
        else
            destino = std::get<std::string>(valor);
    }

    bool proximo() override
    {
        // The first call runs the statement and moves linha_ from -1 to 0; with no rows, 0 < 0 is
        // already false.
        if (!resultado_)
            executar();
        return ++linha_ < PQntuples(resultado_);
    }

    // The values are dropped as well: each parameter must be bound again, or it goes as NULL.
    void reiniciar() override
    {
        PQclear(resultado_);
        resultado_ = nullptr;
        linha_ = -1;
        for (auto& v : valores_)
            v.reset();
    }

    bool nulo(int coluna) const override { return PQgetisnull(resultado_, linha_, coluna); }
    std::int64_t inteiro(int coluna) const override
    {
        // Results arrive as text, so "42" is parsed here. A NULL has length 0 and leaves the value
        // at 0: only nulo tells it from a stored zero.
        const std::string_view t = vista(coluna);
        std::int64_t valor = 0;
        std::from_chars(t.data(), t.data() + t.size(), valor);
        return valor;
    }
    double real(int coluna) const override
    {
        const std::string_view t = vista(coluna);
        double valor = 0;
        std::from_chars(t.data(), t.data() + t.size(), valor);
        return valor;
    }
    std::string_view vista(int coluna) const override
    {
        return {PQgetvalue(resultado_, linha_, coluna),
                static_cast<std::size_t>(PQgetlength(resultado_, linha_, coluna))};
    }
    // Compared as they are: PQfnumber would fold the name's case and take quotes.
    int indice(std::string_view nome) const override
    {
        for (int i = 0; i < PQnfields(resultado_); ++i)
            if (nome == PQfname(resultado_, i))
                return i;
        return -1;
    }

private:
    void executar()
    {
        // These pointers borrow the strings in valores_, which must stay unchanged until the call
        // returns; a null pointer is SQL NULL.
        std::vector<const char*> ponteiros;
        ponteiros.reserve(valores_.size());
        for (const auto& v : valores_)
            ponteiros.push_back(v ? v->c_str() : nullptr);
        PGresult* r = PQexecPrepared(conexao_.bruto(), nome_->c_str(), static_cast<int>(ponteiros.size()),
                                     ponteiros.data(), nullptr, nullptr, 0);
        const auto estado = PQresultStatus(r);
        // falhar frees r and throws before resultado_ is set, so the destructor does not free it a
        // second time.
        if (estado != PGRES_TUPLES_OK && estado != PGRES_COMMAND_OK)
            conexao_.falhar(r);
        resultado_ = r;
        linha_ = -1;
    }

    ConexaoPostgres& conexao_;
    const std::string* nome_;
    std::vector<std::optional<std::string>> valores_;
    PGresult* resultado_ = nullptr;
    int linha_ = -1;
};

} // namespace

ConexaoPostgres::ConexaoPostgres(const std::string& uri)
{
    // PQconnectdb gives an object to be finished even when the connection fails. The message
    // belongs to it and is copied first, and the PQfinish is done here because a constructor that
    // throws runs no destructor.
    conn_ = PQconnectdb(uri.c_str());
    if (PQstatus(conn_) != CONNECTION_OK) {
        const std::string mensagem = semQuebraFinal(PQerrorMessage(conn_));
        PQfinish(conn_);
        conn_ = nullptr;
        throw ErroBanco(ErroBanco::Tipo::Indisponivel, descreverUriPostgres(uri) + ": " + mensagem);
    }
    PQsetClientEncoding(conn_, "UTF8");
    // Notices (an index already there, and such) go to the log instead of a bare standard error.
    PQsetNoticeProcessor(
        conn_, [](void*, const char* aviso) { logInfo("postgresql: " + semQuebraFinal(aviso)); }, nullptr);
}

ConexaoPostgres::~ConexaoPostgres()
{
    PQfinish(conn_);
}

void ConexaoPostgres::falhar(PGresult* resultado) const
{
    // The connection's status is looked at first: a broken connection may leave no SQLSTATE, or no
    // result at all.
    const auto tipo = PQstatus(conn_) != CONNECTION_OK
                          ? ErroBanco::Tipo::Indisponivel
                          : tipoDoEstado(PQresultErrorField(resultado, PG_DIAG_SQLSTATE));
    std::string mensagem = semQuebraFinal(resultado ? PQresultErrorMessage(resultado) : nullptr);
    if (mensagem.empty())
        mensagem = semQuebraFinal(PQerrorMessage(conn_));
    PQclear(resultado);
    throw ErroBanco(tipo, "postgresql: " + mensagem);
}

void ConexaoPostgres::executar(const char* sql)
{
    // PQexec accepts several statements in one text, which PQprepare does not.
    PGresult* r = PQexec(conn_, sql);
    const auto estado = PQresultStatus(r);
    if (estado != PGRES_TUPLES_OK && estado != PGRES_COMMAND_OK)
        falhar(r);
    PQclear(r);
}

std::unique_ptr<ComandoBanco> ConexaoPostgres::comando(std::string_view sql)
{
    return std::make_unique<ComandoPostgres>(*this, sql);
}

const std::string& ConexaoPostgres::preparado(std::string_view sql, int& parametros)
{
    // The key is the text as the caller wrote it, with its ?, so a repeated use skips the
    // numbering too.
    const std::string chave(sql);
    if (const auto achado = preparados_.find(chave); achado != preparados_.end()) {
        parametros = achado->second.parametros;
        return achado->second.nome;
    }
    std::string convertido;
    parametros = numerarParametros(sql, convertido);
    // Names run n1, n2... from the cache's size, so they stay unique only while entries are never
    // removed. A failed PQprepare adds no entry, and its name is used for the next. Prepared
    // statements belong to the session and outlive a ROLLBACK, so the cache stays valid after one.
    std::string nome = std::to_string(preparados_.size() + 1);
    nome.insert(nome.begin(), 'n');
    PGresult* r = PQprepare(conn_, nome.c_str(), convertido.c_str(), 0, nullptr);
    if (PQresultStatus(r) != PGRES_COMMAND_OK)
        falhar(r);
    PQclear(r);
    return preparados_.emplace(chave, Preparado{std::move(nome), parametros}).first->second.nome;
}

// READ COMMITTED: the postings' conditional updates keep balances right between processes.
void ConexaoPostgres::iniciarEscrita()
{
    Comando(*this, "BEGIN").executar();
}

bool ConexaoPostgres::emTransacao() const
{
    // A failed transaction counts as open, since it still needs its ROLLBACK. So does the unknown
    // state of a lost connection, which is why the pool asks utilizavel first.
    return PQtransactionStatus(conn_) != PQTRANS_IDLE;
}

bool ConexaoPostgres::utilizavel() const
{
    // The last state libpq saw, without asking the server: a break shows only after a statement
    // has failed.
    return PQstatus(conn_) == CONNECTION_OK;
}

// Delivered at commit, and not at all when the write is undone.
void ConexaoPostgres::avisarMudanca(const std::string& lista, const std::vector<std::int64_t>& chaves)
{
    // The NOTIFY command takes no parameters; the function does.
    Comando(*this, "SELECT pg_notify(?, ?)")
        .vincular(1, std::string(canalListas))
        .vincular(2, escreverAvisoLista(lista, chaves))
        .executar();
}

std::string escreverAvisoLista(const std::string& lista, const std::vector<std::int64_t>& chaves)
{
    // A notice holds less than 8000 bytes: too many keys and the whole list is named instead.
    constexpr std::size_t limiteAviso = 7000;
    // List "x" with keys 3 and 7 gives "x?3,7"; with no keys, just "x", which lerAvisoLista reads
    // as the whole list.
    std::string texto = lista;
    for (std::size_t i = 0; i < chaves.size(); ++i) {
        texto += i == 0 ? '?' : ',';
        texto += std::to_string(chaves[i]);
        if (texto.size() > limiteAviso)
            return lista;
    }
    return texto;
}

AvisoLista lerAvisoLista(std::string_view texto)
{
    const auto interrogacao = texto.find('?');
    // Without a '?', the position is npos and substr takes the whole text as the list.
    AvisoLista aviso{std::string(texto.substr(0, interrogacao)), {}};
    if (interrogacao == std::string_view::npos)
        return aviso;
    for (auto resto = texto.substr(interrogacao + 1);;) {
        const auto virgula = resto.find(',');
        const auto numero = resto.substr(0, virgula);
        std::int64_t chave = 0;
        // The number must fill its piece: "3a" is refused, and so is the empty piece after the
        // comma in "3,". The keys already read are then dropped too, since a partial set would
        // hide changes.
        const auto [fim, erro] = std::from_chars(numero.data(), numero.data() + numero.size(), chave);
        // A notice not understood changes the whole list.
        if (numero.empty() || erro != std::errc{} || fim != numero.data() + numero.size())
            return {aviso.lista, {}};
        aviso.chaves.push_back(chave);
        if (virgula == std::string_view::npos)
            return aviso;
        resto.remove_prefix(virgula + 1);
    }
}

std::string descreverUriPostgres(const std::string& uri)
{
    char* erro = nullptr;
    PQconninfoOption* opcoes = PQconninfoParse(uri.c_str(), &erro);
    if (!opcoes) {
        // The parser's message is freed unread because it can quote the URI, password included.
        PQfreemem(erro);
        return "postgresql://(URI inválida)";
    }
    std::string usuario, host, porta, banco;
    // Only these four settings are copied, so the password and other options cannot reach the
    // text. The array ends at a null keyword, and a setting not given has a null val.
    for (auto* o = opcoes; o->keyword; ++o) {
        if (!o->val)
            continue;
        if (std::strcmp(o->keyword, "user") == 0)
            usuario = o->val;
        else if (std::strcmp(o->keyword, "host") == 0)
            host = o->val;
        else if (std::strcmp(o->keyword, "port") == 0)
            porta = o->val;
        else if (std::strcmp(o->keyword, "dbname") == 0)
            banco = o->val;
    }
    PQconninfoFree(opcoes);
    std::string texto = "postgresql://";
    if (!usuario.empty())
        texto.append(usuario).append("@");
    // A Unix socket folder is shown in brackets, where the host would be.
    if (host.starts_with('/'))
        texto.append("[").append(host).append("]");
    else
        texto.append(host);
    if (!porta.empty())
        texto.append(":").append(porta);
    return texto.append("/").append(banco);
}

} // namespace norvak::servidor
