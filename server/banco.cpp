/*
 * Runs SQL on SQLite through cached prepared statements and lends whole connections to threads. A
 * Comando takes its statement out of the connection's cache when built and puts it back, reset and
 * unbound, when destroyed, so it must end before its Conexao. Transacao sends BEGIN and COMMIT
 * through the same cache, and a pooled connection carries that cache on to its next borrower.
 * Failed opens, prepares, binds and steps throw ErroBanco with the SQLite code; the two rollback
 * paths ignore their result.
 */
#include "banco.h"

#include "dobra_texto.h"

#include <sqlite3.h>

namespace norvak::servidor {
namespace {

// The text comes from the connection's last error, so call this before anything else uses db.
[[noreturn]] void falhar(sqlite3* db, int codigo) {
  throw ErroBanco(codigo, db ? sqlite3_errmsg(db) : sqlite3_errstr(codigo));
}

void conferir(sqlite3* db, int codigo) {
  if (codigo != SQLITE_OK) falhar(db, codigo);
}

} // namespace

// Extended codes keep the primary one in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff
// gives 5, SQLITE_BUSY.
bool ErroBanco::ocupado() const {
  const int primario = codigo_ & 0xff;
  return primario == SQLITE_BUSY || primario == SQLITE_LOCKED;
}

Conexao::Conexao(const std::string& arquivo) {
  // NOMUTEX leaves out SQLite's own locking, so a connection may serve only one thread at a time;
  // the pool keeps to this by lending each to a single borrower.
  const int codigo = sqlite3_open_v2(arquivo.c_str(), &db_,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (codigo != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails: the message is copied out of it
    // before the close frees it.
    const std::string mensagem = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(codigo);
    sqlite3_close(db_);
    db_ = nullptr;
    throw ErroBanco(codigo, arquivo + ": " + mensagem);
  }
  // A constructor that throws never reaches the destructor, so the handle must be closed here.
  try {
    sqlite3_extended_result_codes(db_, 1);
    // Waits for a writer instead of failing at once; postings queue up behind each other.
    sqlite3_busy_timeout(db_, 10000);
    executar("PRAGMA journal_mode = WAL");
    // FULL syncs the WAL at every commit: an acknowledged posting survives a kill or a power cut.
    executar("PRAGMA synchronous = FULL");
    // SQLite keeps this setting per connection, so it is repeated at each open.
    executar("PRAGMA foreign_keys = ON");
    if (!registrarDobra(db_)) throw ErroBanco(SQLITE_ERROR, "função dobra não registrada");
  } catch (...) {
    sqlite3_close(db_);
    throw;
  }
}

Conexao::~Conexao() {
  // sqlite3_close refuses to close while statements remain, so the cached ones are finalized
  // first.
  for (auto& [sql, stmt] : preparados_) sqlite3_finalize(stmt);
  sqlite3_close(db_);
}

sqlite3_stmt* Conexao::tomarPreparado(std::string_view sql) {
  if (const auto achado = preparados_.find(std::string(sql)); achado != preparados_.end()) {
    // Taken out while in use: a nested use of the same text prepares a second one.
    sqlite3_stmt* stmt = achado->second;
    preparados_.erase(achado);
    return stmt;
  }
  sqlite3_stmt* stmt = nullptr;
  conferir(db_, sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                                   nullptr));
  return stmt;
}

void Conexao::devolverPreparado(std::string sql, sqlite3_stmt* stmt) {
  // A reset ends the read but keeps the bound values; without the clearing, a parameter left
  // unbound next time would reuse the old one.
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  // The cache holds one statement per text: of two nested uses, the second to come back finds the
  // place taken and is finalized.
  if (!preparados_.try_emplace(std::move(sql), stmt).second) sqlite3_finalize(stmt);
}

void Conexao::executar(const char* sql) {
  char* erro = nullptr;
  const int codigo = sqlite3_exec(db_, sql, nullptr, nullptr, &erro);
  if (codigo != SQLITE_OK) {
    const std::string mensagem = erro ? erro : sqlite3_errstr(codigo);
    sqlite3_free(erro);
    throw ErroBanco(codigo, mensagem);
  }
}

std::int64_t Conexao::ultimoId() const { return sqlite3_last_insert_rowid(db_); }

Comando::Comando(Conexao& conexao, std::string_view sql)
    : conexao_(conexao), sql_(sql), stmt_(conexao.tomarPreparado(sql)) {}

Comando::~Comando() { conexao_.devolverPreparado(std::move(sql_), stmt_); }

Comando& Comando::vincular(int indice, const ValorSql& valor) {
  int codigo = SQLITE_OK;
  if (std::holds_alternative<std::nullptr_t>(valor)) codigo = sqlite3_bind_null(stmt_, indice);
  else if (const auto* i = std::get_if<std::int64_t>(&valor)) codigo = sqlite3_bind_int64(stmt_, indice, *i);
  else if (const auto* d = std::get_if<double>(&valor)) codigo = sqlite3_bind_double(stmt_, indice, *d);
  else {
    const auto& t = std::get<std::string>(valor);
    // SQLITE_TRANSIENT makes SQLite copy the text, so valor may be a temporary.
    codigo = sqlite3_bind_text64(stmt_, indice, t.data(), t.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
  conferir(conexao_.bruto(), codigo);
  return *this;
}

Comando& Comando::vincularTodos(const std::vector<ValorSql>& valores, int primeiro) {
  for (std::size_t i = 0; i < valores.size(); ++i) vincular(primeiro + static_cast<int>(i), valores[i]);
  return *this;
}

// Stop at the first false: SQLite restarts a finished statement on the next step, which would run
// an INSERT twice.
bool Comando::proximo() {
  const int codigo = sqlite3_step(stmt_);
  if (codigo == SQLITE_ROW) return true;
  if (codigo == SQLITE_DONE) return false;
  falhar(conexao_.bruto(), codigo);
}

void Comando::executar() {
  while (proximo()) {
  }
}

void Comando::reiniciar() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

bool Comando::nulo(int coluna) const { return sqlite3_column_type(stmt_, coluna) == SQLITE_NULL; }
std::int64_t Comando::inteiro(int coluna) const { return sqlite3_column_int64(stmt_, coluna); }
double Comando::real(int coluna) const { return sqlite3_column_double(stmt_, coluna); }

std::string Comando::texto(int coluna) const {
  // The text is fetched before its size, because the fetch may convert the value and change its
  // byte count.
  const auto* dados = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, coluna));
  return dados ? std::string(dados, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, coluna))) : std::string();
}

std::string_view Comando::vista(int coluna) const {
  const auto* dados = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, coluna));
  return dados ? std::string_view(dados, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, coluna))) : std::string_view();
}

std::optional<std::string> Comando::textoOuNulo(int coluna) const {
  if (nulo(coluna)) return std::nullopt;
  return texto(coluna);
}

std::optional<std::int64_t> Comando::inteiroOuNulo(int coluna) const {
  if (nulo(coluna)) return std::nullopt;
  return inteiro(coluna);
}

Transacao::Transacao(Conexao& conexao) : conexao_(conexao) { Comando(conexao_, "BEGIN IMMEDIATE").executar(); }

Transacao::~Transacao() {
  // Called directly rather than through Comando, which could throw out of a destructor.
  if (aberta_) sqlite3_exec(conexao_.bruto(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transacao::confirmar() {
  Comando(conexao_, "COMMIT").executar();
  // Reached only if COMMIT succeeded; when it throws, the destructor still rolls back.
  aberta_ = false;
}

PoolConexoes::Emprestimo PoolConexoes::emprestar() {
  {
    std::lock_guard trava(trava_);
    if (!livres_.empty()) {
      auto conexao = std::move(livres_.back());
      livres_.pop_back();
      return Emprestimo(*this, std::move(conexao));
    }
  }
  // Opened outside the lock, so that a slow open does not hold up other threads.
  return Emprestimo(*this, std::make_unique<Conexao>(arquivo_));
}

void PoolConexoes::devolver(std::unique_ptr<Conexao> conexao) {
  if (!conexao) return;
  // A connection left inside a transaction by an error must not leak it to the next request.
  if (!sqlite3_get_autocommit(conexao->bruto())) sqlite3_exec(conexao->bruto(), "ROLLBACK", nullptr, nullptr, nullptr);
  std::lock_guard trava(trava_);
  livres_.push_back(std::move(conexao));
}

} // namespace norvak::servidor
