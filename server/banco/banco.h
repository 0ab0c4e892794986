#pragma once
// The storage behind the routes: a connection, its prepared statements, transactions and a pool.
// SQLite (a file, the default) and PostgreSQL (a connection URI) both sit behind Conexao; the SQL the
// routes write is common to both, with ? for every value.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace norvak::servidor {

class ErroBanco : public std::runtime_error {
public:
    enum class Tipo {
        Outro,
        Ocupado,      // SQLite stayed locked past the busy time-out
        Indisponivel, // the database server cannot be reached or went away
        Conflito,     // PostgreSQL chose this transaction to fail (deadlock, serialization): run it again
        SemEspaco,    // the database's disk is full (SQLITE_FULL, PostgreSQL's disk_full)
    };
    ErroBanco(Tipo tipo, const std::string& mensagem) : std::runtime_error(mensagem), tipo_(tipo) {}
    Tipo tipo() const { return tipo_; }

private:
    Tipo tipo_;
};

// A value bound to a statement parameter: user input only ever reaches SQL this way.
using ValorSql = std::variant<std::nullptr_t, std::int64_t, double, std::string>;

// One prepared statement of one store, used through Comando.
class ComandoBanco {
public:
    virtual ~ComandoBanco() = default;
    virtual void vincular(int indice, const ValorSql& valor) = 0;
    virtual bool proximo() = 0;
    virtual void reiniciar() = 0;
    virtual bool nulo(int coluna) const = 0;
    virtual std::int64_t inteiro(int coluna) const = 0;
    virtual double real(int coluna) const = 0;
    virtual std::string_view vista(int coluna) const = 0;
    // The index of the result's column so named, or -1; on a row.
    virtual int indice(std::string_view nome) const = 0;
};

enum class Dialeto { Sqlite, Postgres };

class Conexao {
public:
    virtual ~Conexao() = default;
    Conexao() = default;
    Conexao(const Conexao&) = delete;
    Conexao& operator=(const Conexao&) = delete;

    virtual Dialeto dialeto() const = 0;
    // Runs a script of statements without parameters.
    virtual void executar(const char* sql) = 0;
    // A statement of the connection's cache, prepared at its first use.
    virtual std::unique_ptr<ComandoBanco> comando(std::string_view sql) = 0;
    // Opens a write transaction that holds off other writers of what it reads.
    virtual void iniciarEscrita() = 0;
    virtual bool emTransacao() const = 0;
    // False once the connection is lost: it is then dropped, and a new one opened.
    virtual bool utilizavel() const { return true; }
    // Inside a write: tells the other server processes on this database, once it commits, that the
    // list (its path) changed: only the rows of the keys, when given. Nothing to tell where one
    // process owns the database.
    virtual void avisarMudanca(const std::string& /*lista*/, const std::vector<std::int64_t>& /*chaves*/ = {})
    {
    }
};

// A statement borrowed from the connection's cache for one use, and given back reset.
class Comando {
public:
    Comando(Conexao& conexao, std::string_view sql) : comando_(conexao.comando(sql)) {}

    // Parameters are numbered from 1.
    Comando& vincular(int indice, const ValorSql& valor);
    Comando& vincularTodos(const std::vector<ValorSql>& valores, int primeiro = 1);
    bool proximo() { return comando_->proximo(); } // true while there is a row
    void executar();                               // runs a statement whose rows are not read
    void reiniciar() { comando_->reiniciar(); }    // ready to run again with new values

    bool nulo(int coluna) const { return comando_->nulo(coluna); }
    std::int64_t inteiro(int coluna) const { return comando_->inteiro(coluna); }
    double real(int coluna) const { return comando_->real(coluna); }
    std::string texto(int coluna) const { return std::string(vista(coluna)); }
    std::string_view vista(int coluna) const { return comando_->vista(coluna); } // valid until the next row
    std::optional<std::string> textoOuNulo(int coluna) const;
    std::optional<std::int64_t> inteiroOuNulo(int coluna) const;

    // The current row's columns by name, so that a column added to a query shifts no read: a
    // column's AS, or a plain column's own name ("m.material" is "material" in both stores). Throws
    // ErroBanco when the result has no column of that name.
    int indice(std::string_view nome) const;
    bool nulo(std::string_view nome) const { return nulo(indice(nome)); }
    std::int64_t inteiro(std::string_view nome) const { return inteiro(indice(nome)); }
    std::string texto(std::string_view nome) const { return texto(indice(nome)); }
    std::string_view vista(std::string_view nome) const { return vista(indice(nome)); }

private:
    std::unique_ptr<ComandoBanco> comando_;
};

// A write transaction, rolled back unless confirmed.
class Transacao {
public:
    explicit Transacao(Conexao& conexao);
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;
    void confirmar();

private:
    Conexao& conexao_;
    bool aberta_ = true;
};

// True for a PostgreSQL connection URI (postgresql:// or postgres://); anything else is a SQLite file.
bool ehUriPostgres(std::string_view destino);
// Opens the store named by --db. Throws ErroBanco (Indisponivel when a server cannot be reached).
std::unique_ptr<Conexao> abrirConexao(const std::string& destino);
// The destination as it may be shown or logged: a URI without its password.
std::string descreverDestino(const std::string& destino);

// Connections for the worker threads: one is borrowed per request and given back afterwards.
class PoolConexoes {
public:
    explicit PoolConexoes(std::string destino) : destino_(std::move(destino)) {}

    class Emprestimo {
    public:
        Emprestimo(PoolConexoes& pool, std::unique_ptr<Conexao> conexao)
            : pool_(pool), conexao_(std::move(conexao))
        {
        }
        ~Emprestimo() { pool_.devolver(std::move(conexao_)); }
        Emprestimo(const Emprestimo&) = delete;
        Emprestimo& operator=(const Emprestimo&) = delete;
        Conexao& operator*() const { return *conexao_; }
        Conexao* operator->() const { return conexao_.get(); }

    private:
        PoolConexoes& pool_;
        std::unique_ptr<Conexao> conexao_;
    };

    Emprestimo emprestar();
    const std::string& destino() const { return destino_; }

private:
    void devolver(std::unique_ptr<Conexao> conexao);

    std::string destino_;
    std::mutex trava_;
    std::vector<std::unique_ptr<Conexao>> livres_;
    bool perdida_ = false; // a connection was lost: the next one opened is a reconnection
};

} // namespace norvak::servidor
