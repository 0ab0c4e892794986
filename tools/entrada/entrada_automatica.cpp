/*
 * Runs one login to its end and returns synchronously, though the login logic answers through
 * signals. The connection settings are stored first, then a LoginPageLogica is filled in and
 * started, and a local event loop waits for acceptance or for a signal treated as refusal.
 */
#include "entrada_automatica.h"

#include "infra/preferencias.h"
#include "page/login/login_page_logica.h"

#include <QEventLoop>
#include <QVariant>

QString EntradaAutomatica::entrar(const QString& host, const QString& porta, const QString& usuario,
                                  const QString& senha, bool segura)
{
    Preferencias::gravar(Preferencias::chaveIpServidor, host);
    Preferencias::gravar(Preferencias::chavePortaServidor, porta);
    Preferencias::gravar(Preferencias::chaveHttpsServidor, segura ? u"S"_qs : u"N"_qs);
    LoginPageLogica login;
    // As the login screen does when it is created.
    login.getCredential();
    login.getPegaNumeroIP();
    // Set after the two loading calls, so that nothing they load replaces the given user and
    // password.
    login.setProperty("usuario", usuario);
    login.setProperty("senha", senha);
    QString falha;
    QEventLoop laco;
    QObject::connect(&login, &LoginPageLogica::entrou, &laco, &QEventLoop::quit);
    const auto recusar = [&](const QString& mensagem) {
        falha = mensagem;
        laco.quit();
    };
    QObject::connect(&login, &LoginPageLogica::avisarErro, &laco, recusar);
    QObject::connect(&login, &LoginPageLogica::informar, &laco, recusar);
    // Nobody here answers the trust question.
    QObject::connect(&login, &LoginPageLogica::perguntarConfianca, &laco,
                     [&](const QString& servidor, const QString&) {
                         recusar(u"chave de %1 não confiada"_qs.arg(servidor));
                     });
    login.pressionarLogin();
    // The login's own time limit ends the wait when the server never answers.
    if (login.carregando())
        laco.exec();
    return falha;
}
