#pragma once
#include "service/resultado_servico.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>
#include <chrono>
#include <optional>
#include <qcoro/qcorotask.h>

class QNetworkAccessManager;

using CabecalhosHttp = QList<QPair<QByteArray, QByteArray>>;

struct PedidoHttp {
    QByteArray metodo; // "GET" or "PUT"
    QUrl url;
    CabecalhosHttp cabecalhos;
    QByteArray corpo;
    // The total time for the whole answer; without one the request waits as long as the connection.
    std::optional<std::chrono::milliseconds> limite;
    // Only the headers above, with no "Connection" header (which Qt's client always writes): sent over
    // a socket of its own (enviarSemConnection), plain HTTP only. The posting decides it
    // (EnvioLancamento).
    bool semConnection = false;
    // The largest body taken in: a larger one is refused (MotivoFalha::RespostaGrande) as soon as
    // its size is known, before it is held whole.
    qint64 maiorCorpo = maiorCorpoPadrao;

    // Logins, postings and dashboard figures answer with a few hundred bytes.
    static constexpr qint64 maiorCorpoPadrao = 4 * 1024 * 1024;
    // Lists: ten times the 16 MB of a 100 000-material stock list, and more (a million materials
    // take about 150 MB).
    static constexpr qint64 maiorCorpoLista = 256 * 1024 * 1024;
};

struct RespostaHttp {
    int status = 0;
    std::optional<QByteArray> tipoConteudo; // the content-type header, when the answer has one
    QByteArray corpo;                       // with simdjson's padding behind it
    bool tenteDepois = false;               // the answer carries Retry-After: ask again later
};

// What an HTTP client saw of one request, judged the same way whichever client sent it.
struct RecebidoHttp {
    bool esgotado = false;     // the time limit ran out first
    bool grandeDemais = false; // the body passed the request's bound
    // The connection failed before a whole answer came, with the client's name of the error, and
    // whether the request certainly never left.
    std::optional<QString> falhaConexao;
    bool naoSaiu = false;
    // The Content-Length of the body as it came off the wire (not of a body the client decoded).
    std::optional<qint64> anunciado;
    RespostaHttp http;
};

// The outcome of a request, from what its client saw: a time-out, an answer past its bound, a failed
// connection ("falha de conexão (<error>)"), an answer shorter than the length it announced (a failed
// connection too), or the answer.
ResultadoServico<RespostaHttp> julgarRecebido(const PedidoHttp& pedido, RecebidoHttp recebido);

// Sends one request and completes with the server's answer, whatever its status, or with a
// failure: time-out (the reply is aborted and a later answer ignored), no connection, an answer
// cut short, an answer larger than the request's bound. A failure says whether the request certainly
// never left (FalhaServico::naoSaiu). Logs nothing: the URL of a login holds the password.
// The client must outlive the request. A request marked semConnection does not use the client.
QCoro::Task<ResultadoServico<RespostaHttp>> enviarHttp(QNetworkAccessManager& cliente, PedidoHttp pedido);
