#pragma once
// Shared by the end-to-end tests of the screens: a client with nothing remembered, pointed at the
// reference server, and the login as a user makes it (on the login screen, or through its logic
// where a test has no window), so that every later request carries the session's token.
#include "apoio/tela_teste.h"
#include "entrada_automatica.h"
#include "servidor_em_teste.h"

#include "apoio/apoio_teste.h"
#include "infra/preferencias.h"
#include "infra/sessao.h"
#include "service/conexao_servidor.h"
#include "service/service_base.h"

#include <QSettings>
#include <QTemporaryDir>

namespace ApoioPontaAPonta {
// The reference server with its demo data, on a database of its own that goes away with it; with
// sessions, as it starts by default, or without (a server that speaks only the old protocol).
struct ServidorDemo {
    explicit ServidorDemo(bool comSessao = true)
        : servidor(banco(),
                   comSessao ? QStringList{u"--demo"_qs} : QStringList{u"--demo"_qs, u"--sem-sessao"_qs})
    {
    }
    QString banco() const { return pasta.filePath(u"erp.db"_qs); }

    QTemporaryDir pasta;
    norvak::teste::ServidorEmTeste servidor;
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

// The same login without a window: the login screen's logic, as LOGIN runs it. Empty when accepted.
inline QString entrarSemTela(const norvak::teste::ServidorEmTeste& servidor, const QString& usuario)
{
    return EntradaAutomatica::entrar(u"127.0.0.1"_qs, QString::number(servidor.porta()), usuario, usuario);
}
} // namespace ApoioPontaAPonta
