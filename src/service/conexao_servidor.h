#pragma once
#include "service/requisicao_http.h"
#include "service/resultado_servico.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QNetworkAccessManager;
class QNetworkReply;
class QSslError;

// The connection to one server for one session: the address and scheme, the one HTTP client whose
// kept-alive connections every request of the session reuses, the TLS trust (a key pinned for the
// host and port) and the session's token. A login attempt creates one; the accepted login makes it
// the session's (abrirSessao), which ConexaoDaSessao.atual hands to the screens that QML makes; the screens'
// logic, the services and the outbox send through the one they are handed.
//
// Always held by a shared pointer (criar): a request keeps its connection alive until it completes,
// even when a new login has replaced it.
class ConexaoServidor : public QObject, public std::enable_shared_from_this<ConexaoServidor> {
    Q_OBJECT
    // Known to QML only as what ConexaoDaSessao.atual hands the screens.
    QML_ANONYMOUS

public:
    static std::shared_ptr<ConexaoServidor> criar(bool segura, const QString& host, const QString& porta);
    // The accepted login's connection; before any login, one to the session's server address.
    static std::shared_ptr<ConexaoServidor> daSessao();
    static void abrirSessao(std::shared_ptr<ConexaoServidor> conexao);
    // Forgets the session's connection, as in a new run.
    static void esquecerSessao();
    // Back to the login screen: ends the session on the server (best effort, not waited for) and
    // forgets its connection.
    static void encerrarSessao();
    // The end of the program (the main menu's "Sair", the window closed): the session of a server with
    // sessions ends there too, rather than hours later when it has been idle. Its answer is awaited at
    // most this long, then the program ends all the same.
    static constexpr std::chrono::seconds limiteSairAoFechar{1};
    // Runs when the application's event loop ends (QCoreApplication::aboutToQuit), once a session is
    // open; nothing is sent without a session.
    static void encerrarSessaoAoFechar();

    ~ConexaoServidor() override;

    bool segura() const { return m_segura; }
    const QString& host() const { return m_host; }
    const QString& porta() const { return m_porta; }
    // "<scheme>://<host>:<port>/se1"; a failure when the address is not known.
    ResultadoServico<QString> endpoint() const;
    // The endpoint followed by a path of the client's own ("/estoque?pRegistro=7"), as a checked URL.
    ResultadoServico<QUrl> url(const QString& caminho) const;

    // The user the login accepted on this connection (the login answer's user code).
    const std::optional<QString>& usuario() const { return m_usuario; }
    void setUsuario(std::optional<QString> usuario) { m_usuario = std::move(usuario); }
    // The folder of this connection's user on its server (PastaLocal): the outbox and the kept lists;
    // absent before a login or when it cannot be made (logged).
    std::optional<QString> pastaLocal() const;

    bool temSessao() const { return m_token.has_value(); }
    // From the login answer; never written anywhere but this object and the Authorization header.
    void setToken(std::optional<QByteArray> token) { m_token = std::move(token); }

    // Sends one request of the session: with the token, when there is one, as
    // "Authorization: Bearer <token>" after the request's own headers. A 401 to a request with the token
    // is MotivoFalha::SessaoEncerrada (and sessaoEncerrada); a certificate that is not trusted
    // fails before anything is sent (ServidorDesconhecido, IdentidadeMudou, CertificadoInvalido).
    QCoro::Task<ResultadoServico<RespostaHttp>> enviar(PedidoHttp pedido);
    // GET /se1/sair with the token, best effort, its answer awaited at most `limite`: a failure is
    // logged only.
    QCoro::Task<> sair(std::chrono::milliseconds limite = limiteSair);

    // The public-key fingerprint of the certificate the server showed in the last refused
    // handshake, in the grouped form (ServidorDesconhecido and IdentidadeMudou).
    const QString& impressaoApresentada() const { return m_impressaoApresentada; }
    // Pins the key the server showed last for this host and port: later handshakes accept it.
    void confiarNaChaveApresentada();

signals:
    void sessaoEncerrada();
    // A request of this connection got an answer from the server (any status but an ended session's
    // 401): the server is there.
    void respondeu();

private:
    // The answer to a request after the session ended is bounded; it must not hold the way back.
    static constexpr std::chrono::seconds limiteSair{3};

    ConexaoServidor(bool segura, QString host, QString porta);
    void conferirTls(QNetworkReply* resposta, const QList<QSslError>& erros);

    bool m_segura;
    QString m_host;
    QString m_porta;
    std::optional<QString> m_usuario;
    std::optional<QByteArray> m_token;
    QNetworkAccessManager* m_cliente;
    std::optional<MotivoFalha> m_recusaTls;
    QString m_chaveApresentada; // hex, as pinned
    QString m_impressaoApresentada;
};
