#pragma once
// Shared by the end-to-end tests of the screens: a client with nothing remembered, pointed at the
// reference server, and the login through the login screen as a user makes it.
#include "apoio/tela_teste.h"
#include "servidor_em_teste.h"

#include "apoio/apoio_teste.h"
#include "infra/preferencias.h"
#include "infra/sessao.h"
#include "service/service_base.h"

#include <QSettings>
#include <QTemporaryDir>

namespace ApoioPontaAPonta {
// The reference server with its demo data, on a database of its own that goes away with it.
// Without sessions until the client logs in with one and sends its token.
struct ServidorDemo {
    QTemporaryDir pasta;
    norvak::teste::ServidorEmTeste servidor{pasta.filePath(u"erp.db"_qs), {u"--demo"_qs, u"--sem-sessao"_qs}};
};

// No session, the services' address fixed anew, only the server's address stored, nothing kept on disk.
inline void apontarPara(const norvak::teste::ServidorEmTeste& servidor)
{
    Sessao::limparParaTeste();
    ServiceBase::redefinirParaTeste();
    ApoioTeste::limparDadosLocais();
    QSettings().clear();
    Preferencias::gravar(Preferencias::chaveIpServidor, u"127.0.0.1"_qs);
    Preferencias::gravar(Preferencias::chavePortaServidor, QString::number(servidor.porta()));
}

// Types the demo user (whose password is the user's name) on the login screen and waits for the menu.
inline bool entrarComo(const TelaTeste& tela, const QString& usuario)
{
    return tela.carregou() && tela.esperarTela(u"LoginPage"_qs) &&
           tela.digitar(u"campoUsuario"_qs, usuario) && tela.digitar(u"campoSenha"_qs, usuario) &&
           tela.clicar(u"botaoLogin"_qs) && tela.esperarTela(u"MenuPage"_qs);
}
} // namespace ApoioPontaAPonta
