#pragma once
// Thin RAII layer over the SQLite C API: connection, prepared statement, transaction, connection pool.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace norvak::servidor {

class ErroBanco : public std::runtime_error {
public:
  ErroBanco(int codigo, const std::string& mensagem) : std::runtime_error(mensagem), codigo_(codigo) {}
  int codigo() const { return codigo_; }
  bool ocupado() const; // the database stayed locked past the busy time-out

private:
  int codigo_;
};

// A value bound to a statement parameter: user input only ever reaches SQL this way.
using ValorSql = std::variant<std::nullptr_t, std::int64_t, double, std::string>;

class Conexao {
public:
  explicit Conexao(const std::string& arquivo);
  ~Conexao();
  Conexao(const Conexao&) = delete;
  Conexao& operator=(const Conexao&) = delete;

  sqlite3* bruto() const { return db_; }
  void executar(const char* sql);
  std::int64_t ultimoId() const;

private:
  friend class Comando;
  // Each statement text is prepared once per connection and kept for its next use.
  sqlite3_stmt* tomarPreparado(std::string_view sql);
  void devolverPreparado(std::string sql, sqlite3_stmt* stmt);

  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> preparados_;
};

// A statement of the connection's cache, borrowed for one use: reset and handed back when destroyed,
// so that no read stays open after it.
class Comando {
public:
  Comando(Conexao& conexao, std::string_view sql);
  ~Comando();
  Comando(const Comando&) = delete;
  Comando& operator=(const Comando&) = delete;

  // Parameters are numbered from 1, as in SQLite.
  Comando& vincular(int indice, const ValorSql& valor);
  Comando& vincularTodos(const std::vector<ValorSql>& valores, int primeiro = 1);
  bool proximo(); // true while there is a row
  void executar(); // runs a statement that returns no row
  void reiniciar(); // ready to run again with new values

  bool nulo(int coluna) const;
  std::int64_t inteiro(int coluna) const;
  double real(int coluna) const;
  std::string texto(int coluna) const;
  std::string_view vista(int coluna) const; // valid until the next row
  std::optional<std::string> textoOuNulo(int coluna) const;
  std::optional<std::int64_t> inteiroOuNulo(int coluna) const;

private:
  Conexao& conexao_;
  std::string sql_;
  sqlite3_stmt* stmt_ = nullptr;
};

// BEGIN IMMEDIATE takes the write lock at once, so two postings never read the same old balance.
class Transacao {
public:
  explicit Transacao(Conexao& conexao);
  ~Transacao(); // rolls back unless confirmed
  Transacao(const Transacao&) = delete;
  Transacao& operator=(const Transacao&) = delete;
  void confirmar();

private:
  Conexao& conexao_;
  bool aberta_ = true;
};

// Connections for the worker threads: one is borrowed per request and given back afterwards.
class PoolConexoes {
public:
  explicit PoolConexoes(std::string arquivo) : arquivo_(std::move(arquivo)) {}

  class Emprestimo {
  public:
    Emprestimo(PoolConexoes& pool, std::unique_ptr<Conexao> conexao) : pool_(pool), conexao_(std::move(conexao)) {}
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
  const std::string& arquivo() const { return arquivo_; }

private:
  void devolver(std::unique_ptr<Conexao> conexao);

  std::string arquivo_;
  std::mutex trava_;
  std::vector<std::unique_ptr<Conexao>> livres_;
};

} // namespace norvak::servidor
