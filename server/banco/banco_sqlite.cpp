/*
 * Runs SQL on one SQLite file through a connection that keeps its idle prepared statements for
 * reuse, keyed by their text. A command borrows a statement when it is built, binds and steps it,
 * and gives it back when destroyed, so commands must end before their connection does. Failed
 * SQLite calls surface as ErroBanco exceptions. Nothing here takes a lock, so a connection is for
 * one thread at a time.
 */
#include "banco/banco_sqlite.h"

#include "banco/dobra_texto.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace norvak::servidor {
namespace {

[[noreturn]] void falhar(sqlite3* db, int codigo)
{
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff is 5, SQLITE_BUSY, so it too becomes Ocupado.
    const int primario = codigo & 0xff;
    const auto tipo = primario == SQLITE_BUSY || primario == SQLITE_LOCKED ? ErroBanco::Tipo::Ocupado
                      : primario == SQLITE_FULL                            ? ErroBanco::Tipo::SemEspaco
                                                                           : ErroBanco::Tipo::Outro;
    throw ErroBanco(tipo, db ? sqlite3_errmsg(db) : sqlite3_errstr(codigo));
}

// For calls whose only success is SQLITE_OK, such as binding and preparing; the ROW and DONE of
// sqlite3_step would count as failures.
void conferir(sqlite3* db, int codigo)
{
    if (codigo != SQLITE_OK)
        falhar(db, codigo);
}

class ComandoSqlite : public ComandoBanco {
public:
    ComandoSqlite(ConexaoSqlite& conexao, std::string_view sql)
        : conexao_(conexao), sql_(sql), stmt_(conexao.tomarPreparado(sql))
    {
    }
    ~ComandoSqlite() override { conexao_.devolverPreparado(std::move(sql_), stmt_); }

    void vincular(int indice, const ValorSql& valor) override
    {
        int codigo = SQLITE_OK;
        if (std::holds_alternative<std::nullptr_t>(valor))
            codigo = sqlite3_bind_null(stmt_, indice);
        else if (const auto* i = std::get_if<std::int64_t>(&valor))
            codigo = sqlite3_bind_int64(stmt_, indice, *i);
        else if (const auto* d = std::get_if<double>(&valor))
            codigo = sqlite3_bind_double(stmt_, indice, *d);
        else {
            const auto& t = std::get<std::string>(valor);
            // SQLITE_TRANSIENT makes SQLite copy the text, so valor may go away before the
            // statement runs. An empty string is bound as empty text, not as NULL.
            codigo = sqlite3_bind_text64(stmt_, indice, t.data(), t.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        conferir(conexao_.bruto(), codigo);
    }

    bool proximo() override
    {
        const int codigo = sqlite3_step(stmt_);
        if (codigo == SQLITE_ROW)
            return true;
        if (codigo == SQLITE_DONE)
            return false;
        falhar(conexao_.bruto(), codigo);
    }

    void reiniciar() override
    {
        // Bindings outlive a reset, so they are cleared separately; a parameter not bound again
        // then reads as NULL.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

    bool nulo(int coluna) const override { return sqlite3_column_type(stmt_, coluna) == SQLITE_NULL; }
    std::int64_t inteiro(int coluna) const override { return sqlite3_column_int64(stmt_, coluna); }
    double real(int coluna) const override { return sqlite3_column_double(stmt_, coluna); }
    std::string_view vista(int coluna) const override
    {
        // The text is asked for before its size, since this call may convert the value and the
        // size must be that of the converted text. The view points into SQLite's memory and ends
        // with the next step or reset. NULL gives an empty view; nulo tells it from empty text.
        const auto* dados = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, coluna));
        return dados ? std::string_view(dados, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, coluna)))
                     : std::string_view();
    }
    int indice(std::string_view nome) const override
    {
        for (int i = 0; i < sqlite3_column_count(stmt_); ++i)
            if (const char* coluna = sqlite3_column_name(stmt_, i); coluna && nome == coluna)
                return i;
        return -1;
    }

private:
    ConexaoSqlite& conexao_;
    std::string sql_;
    sqlite3_stmt* stmt_;
};

} // namespace

namespace {

// A new database file is made readable by its owner only, whatever the umask: SQLite would make it
// 0644 less the umask. Its -wal and -shm take the database file's permissions from it.
void criarPrivado(const std::string& arquivo)
{
    // A file already there keeps the permissions its owner gave it; any other failure to create it
    // SQLite reports itself, at its own open.
    const int fd = ::open(arquivo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
}

} // namespace

ConexaoSqlite::ConexaoSqlite(const std::string& arquivo)
{
    criarPrivado(arquivo);
    const int codigo = sqlite3_open_v2(
        arquivo.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (codigo != SQLITE_OK) {
        // A failed open usually still leaves a handle, which holds the message and must be closed,
        // so the message is copied first.
        const std::string mensagem = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(codigo);
        sqlite3_close(db_);
        db_ = nullptr;
        throw ErroBanco(ErroBanco::Tipo::Outro, arquivo + ": " + mensagem);
    }
    try {
        sqlite3_extended_result_codes(db_, 1);
        // Waits for a writer instead of failing at once (another process, or --add-user, may write).
        sqlite3_busy_timeout(db_, 10000);
        executar("PRAGMA journal_mode = WAL");
        // FULL syncs the WAL at every commit: an acknowledged posting survives a kill or a power cut.
        executar("PRAGMA synchronous = FULL");
        // SQLite keeps this setting per connection and ignores a change inside a transaction, so
        // it is made here, before any begins.
        executar("PRAGMA foreign_keys = ON");
        if (!criarFuncaoDobra(db_))
            throw ErroBanco(ErroBanco::Tipo::Outro, "função dobra não registrada");
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the handle is closed here.
        sqlite3_close(db_);
        throw;
    }
}

ConexaoSqlite::~ConexaoSqlite()
{
    // sqlite3_close refuses to close a connection that still has unfinalized statements.
    for (auto& [sql, stmt] : preparados_)
        sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

void ConexaoSqlite::executar(const char* sql)
{
    char* erro = nullptr;
    const int codigo = sqlite3_exec(db_, sql, nullptr, nullptr, &erro);
    if (codigo != SQLITE_OK) {
        const std::string mensagem = erro ? erro : sqlite3_errstr(codigo);
        sqlite3_free(erro);
        throw ErroBanco(ErroBanco::Tipo::Outro, mensagem);
    }
}

std::unique_ptr<ComandoBanco> ConexaoSqlite::comando(std::string_view sql)
{
    return std::make_unique<ComandoSqlite>(*this, sql);
}

// IMMEDIATE takes the write lock at once, so two writers never read the same old balance.
void ConexaoSqlite::iniciarEscrita()
{
    Comando(*this, "BEGIN IMMEDIATE").executar();
}

bool ConexaoSqlite::emTransacao() const
{
    // Autocommit also comes back on when SQLite itself rolls a transaction back after some errors,
    // and this then returns false.
    return !sqlite3_get_autocommit(db_);
}

sqlite3_stmt* ConexaoSqlite::tomarPreparado(std::string_view sql)
{
    if (const auto achado = preparados_.find(std::string(sql)); achado != preparados_.end()) {
        sqlite3_stmt* stmt = achado->second;
        preparados_.erase(achado);
        return stmt;
    }
    sqlite3_stmt* stmt = nullptr;
    conferir(db_, sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                     &stmt, nullptr));
    return stmt;
}

void ConexaoSqlite::devolverPreparado(std::string sql, sqlite3_stmt* stmt)
{
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // When a nested use has already put back a statement of the same text, that one stays and this
    // one is finalized, so a text has at most one idle statement.
    if (!preparados_.try_emplace(std::move(sql), stmt).second)
        sqlite3_finalize(stmt);
}

} // namespace norvak::servidor
