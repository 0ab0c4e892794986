#pragma once
#include "page/login/resposta_login.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <memory>
#include <qcoro/qcorotask.h>

class ConexaoServidor;

// The logic of the login screen: the remembered user name, the device address, and the login
// request against the ERP server, whose accepted answer fills the session.
class LoginPageLogica : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString usuario MEMBER usuario NOTIFY loginChanged)
    Q_PROPERTY(QString senha MEMBER senha NOTIFY loginChanged)
    Q_PROPERTY(bool carregando READ carregando NOTIFY loginChanged)

public:
    static constexpr std::chrono::seconds limiteLogin{8};

    using QObject::QObject;

    // Server address and port into the session, the last user name into the field.
    Q_INVOKABLE void getCredential();
    // The device's own address into the session, when one is found.
    Q_INVOKABLE void getPegaNumeroIP();
    // LOGIN pressed.
    Q_INVOKABLE void pressionarLogin();
    // "Confiar neste servidor": pins the key the server showed and logs in again.
    Q_INVOKABLE void confiarServidor();
    // "Cancelar" on the trust question: nothing is pinned, nothing sent.
    Q_INVOKABLE void recusarServidor();
    // Back from the main menu: the session ends (on the server too, best effort).
    Q_INVOKABLE void sair();

    bool carregando() const { return tentando; }

    // http(s)://<ip>:<porta>/se1/login?pUsuario=<name, escaped>&pSenha=<Base64 of the UTF-8 password>
    static QString textoUrlLogin(bool seguro, const QString& ip, const QString& porta, const QString& usuario,
                                 const QString& senha);
    static QString mensagemIdentidadeMudou();

signals:
    void loginChanged();
    void informar(const QString& mensagem);
    void avisarErro(const QString& mensagem);
    // Accepted: the session holds the answer; the screen opens the main menu.
    void entrou();
    // A certificate no authority vouches for: the user decides whether to trust its key.
    void perguntarConfianca(const QString& servidor, const QString& impressao);

private:
    void clicaLogin();
    void enviarLogin();
    QCoro::Task<> login(QString usuarioEnviado);
    void terminarTentativa();
    void aplicarNaSessao(const RespostaLogin& resposta);
    // The outbox of the session's user on its server, sent through the session's connection.
    static void abrirFila(std::shared_ptr<ConexaoServidor> conexao);

    QString usuario;
    QString senha;
    bool tentando = false;
    std::shared_ptr<ConexaoServidor> conexaoEmDuvida;
};
