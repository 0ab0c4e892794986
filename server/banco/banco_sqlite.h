#pragma once
// The SQLite store: one file, WAL, every commit synced.
#include "banco/banco.h"

#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace norvak::servidor {

class ConexaoSqlite : public Conexao {
public:
    explicit ConexaoSqlite(const std::string& arquivo);
    ~ConexaoSqlite() override;

    Dialeto dialeto() const override { return Dialeto::Sqlite; }
    void executar(const char* sql) override;
    std::unique_ptr<ComandoBanco> comando(std::string_view sql) override;
    void iniciarEscrita() override;
    bool emTransacao() const override;

    // The statement cache: a statement is taken out while in use (a nested use of the same text
    // prepares a second one) and put back reset.
    sqlite3_stmt* tomarPreparado(std::string_view sql);
    void devolverPreparado(std::string sql, sqlite3_stmt* stmt);
    sqlite3* bruto() const { return db_; }

private:
    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> preparados_;
};

} // namespace norvak::servidor
