#pragma once
// The logins' brake with its counts in the database, for PostgreSQL, where several server processes
// share one: every process sees the same tries, so that n processes do not allow n times the guesses.
// Times are the database's clock; user names are told apart by its lower(), as its unique index on them
// does.
#include "banco/banco.h"
#include "rotas/freio_login.h"

namespace norvak::servidor {

class FreioNoBanco : public FreioLogin {
public:
    explicit FreioNoBanco(PoolConexoes& pool) : pool_(pool) {}
    std::optional<std::chrono::seconds> antes(const std::string& usuario,
                                              const std::string& endereco) override;
    void depois(const std::string& usuario, const std::string& endereco, bool aceito) override;
    // Forgets what no longer holds anyone back; run now and then.
    void limpar();

private:
    PoolConexoes& pool_;
};

} // namespace norvak::servidor
