#pragma once
// Logged-in sessions: an opaque token handed out at each login and asked of every other request.
// The database keeps only a hash of the token, so that every server process of one database accepts
// it, a restart keeps it, and a copy of the database hands out no live session.
#include "banco/banco.h"
#include "banco/gravador_em_grupo.h"
#include "http/requisicao.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace norvak::servidor {

// At most this long after its login, however much it is used.
constexpr std::chrono::seconds duracaoMaximaSessao = std::chrono::hours(24 * 7);
// Idle time without --sessao-ociosa.
constexpr std::chrono::minutes ociosidadePadrao = std::chrono::hours(8);

class Sessoes {
public:
    Sessoes(PoolConexoes& pool, GravadorEmGrupo& gravador, std::chrono::seconds ociosidade);

    // A new session of the user; returns its token (base64url of 32 random bytes).
    std::string abrir(std::int64_t usuario);
    // The session named by the request's "Authorization: Bearer <token>"; a 401 when there is none,
    // or it is unknown, expired or ended.
    SessaoDaRequisicao conferir(const Requisicao& requisicao);
    void encerrar(const SessaoDaRequisicao& sessao);
    // Sessions of the database still within both limits (every process's).
    std::int64_t abertas();

private:
    PoolConexoes& pool_;
    GravadorEmGrupo& gravador_;
    const std::chrono::seconds ociosidade_;
};

} // namespace norvak::servidor
