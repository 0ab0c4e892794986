#pragma once
// The PostgreSQL store (libpq), for several server processes on one database.
#include "banco/banco.h"

#include <unordered_map>

struct pg_conn;
struct pg_result;

namespace norvak::servidor {

class ConexaoPostgres : public Conexao {
public:
    // Throws ErroBanco::Indisponivel when the server cannot be reached.
    explicit ConexaoPostgres(const std::string& uri);
    ~ConexaoPostgres() override;

    Dialeto dialeto() const override { return Dialeto::Postgres; }
    void executar(const char* sql) override;
    std::unique_ptr<ComandoBanco> comando(std::string_view sql) override;
    void iniciarEscrita() override;
    bool emTransacao() const override;
    bool utilizavel() const override;
    void avisarMudanca(const std::string& lista, const std::vector<std::int64_t>& chaves) override;

    // The name of the server-side statement for the text (its ? become $1, $2...), prepared at its
    // first use on this connection; parametros receives how many values it takes.
    const std::string& preparado(std::string_view sql, int& parametros);
    pg_conn* bruto() const { return conn_; }
    // Throws the failure of a result (or of the connection) as ErroBanco; clears the result.
    [[noreturn]] void falhar(pg_result* resultado) const;

private:
    struct Preparado {
        std::string nome;
        int parametros;
    };
    pg_conn* conn_ = nullptr;
    std::unordered_map<std::string, Preparado> preparados_;
};

// The channel on which the server processes of one database tell each other of changed lists.
constexpr const char* canalListas = "norvak_listas";

// A notice on the channel: the list's path, and "?key,key,..." when only those rows changed.
struct AvisoLista {
    std::string lista;
    std::vector<std::int64_t> chaves; // empty: the whole list
};
std::string escreverAvisoLista(const std::string& lista, const std::vector<std::int64_t>& chaves);
AvisoLista lerAvisoLista(std::string_view texto);

// postgresql://USER@HOST:PORT/DB, without the password, as it may be logged.
std::string descreverUriPostgres(const std::string& uri);

} // namespace norvak::servidor
