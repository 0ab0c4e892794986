#pragma once
// The session of a fresh run pointed at a loopback test server.
#include "infra/sessao.h"
#include "service/conexao_servidor.h"
#include "service/service_base.h"

#include <QString>

namespace ApoioTeste {
// Session values cleared, then 127.0.0.1:<porta> as the server; the services' endpoint is fixed anew
// at their next request. Gives a connection to that server without a session, for the screens a test
// makes to be handed.
inline std::shared_ptr<ConexaoServidor> apontarSessaoPara(const QString& porta)
{
    Sessao::limparParaTeste();
    ServiceBase::redefinirParaTeste();
    Sessao::alterar([&](ValoresSessao& s) {
        s.ipServidor = u"127.0.0.1"_qs;
        s.portaServidor = porta;
    });
    return ConexaoServidor::criar(false, u"127.0.0.1"_qs, porta);
}
} // namespace ApoioTeste
