#pragma once
// A scriptable HTTP server on 127.0.0.1 for the client's tests.
//
// It listens on a free port as soon as it is built. Every request that arrives is recorded raw
// (request line, headers as sent, body bytes) and answered with the next scripted answer, byte for
// byte as scripted: any status line, any or no content type, a delay, a body shorter than its
// Content-Length, or no answer at all. When the script runs out, the default answer is used.
//
//     ServidorHttpTeste servidor;
//     servidor.responder(RespostaRoteirizada::http(200, "application/json", "[]"));
//     ... point the client at servidor.porta() and send ...
//     QVERIFY(servidor.esperarRequisicoes(1));
//     QCOMPARE(servidor.requisicoes()[0].linha, "GET /se1/estoque?pLista= HTTP/1.1");
//
// It runs on the thread's event loop, like the client, so a test waits with QCoro::waitFor or
// QTRY_* and both sides make progress.
#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSslConfiguration>
#include <QTcpServer>
#include <optional>

class QTcpSocket;

struct RequisicaoRecebida {
    QByteArray linha; // request line without CRLF, e.g. "PUT /se1/estoque?pRegistro=7 HTTP/1.1"
    QList<QPair<QByteArray, QByteArray>> cabecalhos; // in the order received, names as sent
    QByteArray corpo;

    QByteArray metodo() const;
    QByteArray alvo() const; // the request target: path and query as sent
    // First header with that name (names compared without case), or nothing.
    std::optional<QByteArray> cabecalho(QByteArrayView nome) const;
    int contarCabecalhos(QByteArrayView nome) const;
    // Checks, through QTest, that the request carries exactly these headers: ours ("Name: value",
    // these bytes, in this order among themselves) and the HTTP client's own, by name whatever their
    // value (its version, its decoders, the machine's locale), or as "Name: value" where the value
    // follows from our request (the body's Content-Length).
    void conferirCabecalhos(const QByteArrayList& nossos, const QByteArrayList& doCliente) const;
};

struct RespostaRoteirizada {
    QByteArray bytes;         // written exactly as they are
    int atrasoMs = 0;         // wait after the request arrived
    bool semResposta = false; // keep the connection open and never answer
    bool fecharDepois = true; // close the connection once the bytes are written
    bool reter = false;       // held back until the test lets the held answers go (soltarRetidas)

    // A complete answer with Content-Length and "Connection: close"; an empty tipoConteudo
    // leaves the content-type header out.
    static RespostaRoteirizada http(int status, const QByteArray& tipoConteudo, const QByteArray& corpo);
    static RespostaRoteirizada json(const QByteArray& corpo) { return http(200, "application/json", corpo); }
    // Announces more bytes than it sends, then closes the connection.
    static RespostaRoteirizada truncada(int status, const QByteArray& tipoConteudo, const QByteArray& corpo);
    static RespostaRoteirizada nenhuma();
    // Closes the connection at once, without a byte of answer: the request arrived, its answer never
    // leaves.
    static RespostaRoteirizada corte();

    RespostaRoteirizada depoisDe(int ms) const;
    // The same answer, held back until soltarRetidas(): requests that are on their way at once.
    RespostaRoteirizada retida() const;
    // The same answer with one more header ("Nome: valor") after the others.
    RespostaRoteirizada comCabecalho(const QByteArray& linha) const;
};

class ServidorHttpTeste : public QObject {
    Q_OBJECT
public:
    explicit ServidorHttpTeste(QObject* pai = nullptr);

    quint16 porta() const { return portaFixa; }
    QString portaTexto() const { return QString::number(porta()); }
    // The server goes away (a new connection is refused) and comes back on the same port.
    void fecharPorta() { servidor.close(); }
    bool reabrirPorta();

    // Scripted answers are used in the order given, one per request.
    void responder(const RespostaRoteirizada& resposta) { roteiro.append(resposta); }
    // For requests sent at the same time: the first request whose target begins with `alvo`
    // gets this answer (once), before the ordered script is looked at.
    void responderPara(const QByteArray& alvo, const RespostaRoteirizada& resposta)
    {
        porAlvo.append({alvo, resposta});
    }
    // From now on every new connection speaks TLS with this certificate and key (PEM files);
    // connections already open stay as they are.
    bool usarTls(const QString& arquivoCertificado, const QString& arquivoChave);
    // The answer used when the script is empty (at start: 404 with an empty body).
    void definirPadrao(const RespostaRoteirizada& resposta) { padrao = resposta; }

    const QList<RequisicaoRecebida>& requisicoes() const { return recebidas; }
    // Runs the event loop until n requests were recorded or the time ran out.
    bool esperarRequisicoes(int n, int limiteMs = 5000);
    // How many requests were recorded before one of the test's own, sent now over loopback and
    // awaited: what the client sent before this call has reached the server by then. Asserts that
    // nothing was sent without waiting a fixed time. The test's request is answered and left out of
    // the record and the script; -1 when it never arrived.
    int requisicoesAteAgora(int limiteMs = 5000);
    // Writes the answers held back so far, in the order their requests arrived; how many.
    int soltarRetidas();

signals:
    void requisicaoRecebida();
    // A scripted delay ran out: the answer was written, or its connection was already gone.
    void atrasoEncerrado();

private:
    void aceitar();
    void atender(QTcpSocket* socket, const RespostaRoteirizada& resposta);

    // Hands over plain sockets, or TLS ones whose handshake it has started.
    class Escuta : public QTcpServer {
    public:
        std::optional<QSslConfiguration> tls;

    protected:
        void incomingConnection(qintptr descritor) override;
    };

    Escuta servidor;
    quint16 portaFixa = 0;
    RespostaRoteirizada proximaResposta(const RequisicaoRecebida& requisicao);

    QList<RespostaRoteirizada> roteiro;
    QList<QPair<QByteArray, RespostaRoteirizada>> porAlvo;
    RespostaRoteirizada padrao;
    QList<RequisicaoRecebida> recebidas;
    QList<QPair<QPointer<QTcpSocket>, RespostaRoteirizada>> retidas;
    int recebidasNoMarco = -1;
};
