/*
 * Creates the tables and indexes in a new SQLite database and marks it with a version number.
 * SQLite keeps that number in the database file as user_version, where it starts at 0, so 0 means
 * new; any other value leaves the database untouched, whether or not it equals versaoEsquema.
 */
#include "esquema.h"

namespace norvak::servidor {
namespace {

// Must not be 0, or the next call would take the database for a new one.
constexpr int versaoEsquema = 1;

// Columns ending in _milli hold thousandths and those in _centavos hundredths, as integers, so
// sums stay exact; saldo_min and saldo_max are whole units. NOCASE folds only ASCII letters:
// gerente and GERENTE collide as user names, but É and é stay different.
constexpr const char* sqlEsquema = R"SQL(
CREATE TABLE usuario (
  codigo INTEGER PRIMARY KEY,
  nome TEXT NOT NULL UNIQUE COLLATE NOCASE,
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
  material INTEGER PRIMARY KEY,
  estoque INTEGER NOT NULL CHECK (estoque IN (1, 2)),
  desc_completa TEXT NOT NULL,
  unidade TEXT,
  cod_extra TEXT,
  saldo_milli INTEGER NOT NULL DEFAULT 0,
  saldo_min INTEGER NOT NULL DEFAULT 0,
  saldo_max INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX material_estoque ON material (estoque, material);

CREATE TABLE producao (
  material INTEGER PRIMARY KEY REFERENCES material (material),
  saldo_milli INTEGER NOT NULL DEFAULT 0,
  status TEXT NOT NULL CHECK (status IN ('S', 'N'))
);

-- One row per posting, stock and production alike.
CREATE TABLE movimento (
  id INTEGER PRIMARY KEY,
  quando TEXT NOT NULL,
  codigo_usuario INTEGER NOT NULL REFERENCES usuario (codigo),
  modulo TEXT NOT NULL CHECK (modulo IN ('ESTOQUE', 'PRODUCAO')),
  material INTEGER NOT NULL REFERENCES material (material),
  operacao TEXT NOT NULL,
  quantidade_milli INTEGER NOT NULL,
  saldo_anterior_milli INTEGER NOT NULL,
  saldo_posterior_milli INTEGER NOT NULL,
  observacao TEXT NOT NULL
);
CREATE INDEX movimento_material ON movimento (material);

-- Sales orders; those without a dispatch date wait for dispatch.
CREATE TABLE pedido_venda (
  pedido INTEGER PRIMARY KEY,
  dt_pedido TEXT NOT NULL,
  cliente INTEGER,
  razao_social TEXT,
  vlr_total_centavos INTEGER NOT NULL,
  observacao TEXT,
  dt_despacho TEXT,
  obs_despacho TEXT,
  despachado_em TEXT,
  despachado_por INTEGER REFERENCES usuario (codigo)
);
CREATE INDEX pedido_venda_dt_pedido ON pedido_venda (dt_pedido);

-- Receivables (R) and payables (P); baixa is the settlement date, NULL while open.
CREATE TABLE conta (
  id INTEGER PRIMARY KEY,
  tipo TEXT NOT NULL CHECK (tipo IN ('R', 'P')),
  pessoa TEXT NOT NULL,
  valor_centavos INTEGER NOT NULL,
  vencimento TEXT NOT NULL,
  baixa TEXT
);
CREATE INDEX conta_tipo_vencimento ON conta (tipo, vencimento);
CREATE INDEX conta_tipo_baixa ON conta (tipo, baixa);
)SQL";

} // namespace

bool criarEsquemaSeNovo(Conexao& conexao) {
  {
    Comando versao(conexao, "PRAGMA user_version");
    versao.proximo();
    if (versao.inteiro(0) != 0) return false;
  }
  conexao.executar(sqlEsquema);
  conexao.executar(("PRAGMA user_version = " + std::to_string(versaoEsquema)).c_str());
  return true;
}

} // namespace norvak::servidor
