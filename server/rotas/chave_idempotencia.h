#pragma once
// A posting sent with an Idempotency-Key: the answer of the posting that booked is kept under its
// user and key in the posting's own transaction, so that the same request sent again (a client that
// never got the answer) gets that answer and books nothing.
#include "banco/banco.h"
#include "banco/gravador_em_grupo.h"
#include "http/requisicao.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace norvak::servidor {

// Keys are kept at least this long; older ones are purged.
constexpr std::chrono::hours validadeChaves{24 * 7};

class ChaveIdempotencia {
public:
    // The request's key: 400 when the header is there but is not one UUID. Without the header every
    // call below does nothing, and the posting behaves as it always did.
    explicit ChaveIdempotencia(const Requisicao& requisicao);

    // In the writer's task, once the acting user is known and before anything is booked: the answer
    // kept under the user's key, if any. 422 when the key was used for another request; 409 while
    // another transaction (another server process) is booking under it.
    std::optional<std::string> respostaGuardada(Conexao& conexao, std::int64_t usuario);
    // In the same task, after booking: keeps the answer under the key, and returns it.
    std::string guardar(Conexao& conexao, std::int64_t usuario, std::string resposta);

    // After the write: whether its answer was a kept one (nothing booked now), and that answer's status.
    bool repetida() const { return repetida_; }
    int status() const { return status_; }

private:
    std::optional<std::string> chave_; // lower case
    std::string hashPedido_;           // of the target and the body
    bool repetida_ = false;
    int status_ = 200;
};

// Drops the keys older than validadeChaves, through the writer (so never in a posting's way on
// SQLite); a failure is logged, and the next purge tries again.
void purgarChavesAntigas(GravadorEmGrupo& gravador);

} // namespace norvak::servidor
