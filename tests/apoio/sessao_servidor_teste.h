#pragma once
// The session of a fresh run pointed at a loopback test server.
#include "infra/sessao.h"
#include "service/service_base.h"

#include <QString>

namespace ApoioTeste {
// Session values cleared, then 127.0.0.1:<porta> as the server; the services' endpoint is fixed anew
// at their next request.
inline void apontarSessaoPara(const QString& porta)
{
    Sessao::limparParaTeste();
    ServiceBase::redefinirParaTeste();
    Sessao::alterar([&](ValoresSessao& s) {
        s.ipServidor = u"127.0.0.1"_qs;
        s.portaServidor = porta;
    });
}
} // namespace ApoioTeste
