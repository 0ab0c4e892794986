#include "service/requisicao_http.h"

#include "service/leitura_json.h"
#include "service/requisicao_sem_connection.h"

#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <memory>
#include <qcoro/qcoronetworkreply.h>

namespace {
constexpr const char* propriedadeEsgotado = "norvakTempoEsgotado";

struct ApagarDepois {
    void operator()(QObject* objeto) const { objeto->deleteLater(); }
};

// A single-shot timer that belongs to the reply: when it fires the reply is marked and aborted,
// which finishes it at once; it dies with the reply, so it never outlives the request.
void limitarTempo(QNetworkReply* resposta, std::chrono::milliseconds limite)
{
    auto* relogio = new QTimer(resposta);
    relogio->setSingleShot(true);
    relogio->setTimerType(Qt::PreciseTimer);
    QObject::connect(relogio, &QTimer::timeout, resposta, [resposta] {
        resposta->setProperty(propriedadeEsgotado, true);
        resposta->abort();
    });
    relogio->start(limite);
}

// Errors of the connection itself (1-99: refused, closed, cut short...). With an HTTP status, the
// other codes are only Qt's names for that status (400 is ProtocolInvalidOperationError): answers.
bool erroDeTransporte(QNetworkReply::NetworkError erro)
{
    return erro > QNetworkReply::NoError && erro < QNetworkReply::ProxyConnectionRefusedError;
}

QString nomeDoErro(QNetworkReply::NetworkError erro)
{
    return QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(erro));
}

// Read straight into a buffer with room for the JSON reader, so a big list is not copied again.
QByteArray lerCorpo(QNetworkReply& resposta)
{
    QByteArray corpo;
    const qint64 disponivel = resposta.bytesAvailable();
    corpo.reserve(disponivel + qint64(simdjson::SIMDJSON_PADDING));
    corpo.resize(disponivel);
    corpo.resize(qMax<qint64>(0, resposta.read(corpo.data(), disponivel)));
    corpo += resposta.readAll();
    return LeituraJson::comFolga(std::move(corpo));
}
} // namespace

QCoro::Task<ResultadoServico<RespostaHttp>> enviarHttp(QNetworkAccessManager& cliente, PedidoHttp pedido)
{
    using Resultado = ResultadoServico<RespostaHttp>;
    if (!pedido.url.isValid())
        co_return Resultado::comFalha(MotivoFalha::UrlInvalida, QStringLiteral("URL inválida"));
    if (pedido.semConnection) {
        auto envio = enviarSemConnection(std::move(pedido));
        co_return co_await std::move(envio);
    }
    QNetworkRequest requisicao(pedido.url);
    for (const auto& [nome, valor] : pedido.cabecalhos)
        requisicao.setRawHeader(nome, valor);
    std::unique_ptr<QNetworkReply, ApagarDepois> resposta(
        pedido.metodo == "GET"   ? cliente.get(requisicao)
        : pedido.metodo == "PUT" ? cliente.put(requisicao, pedido.corpo)
                                 : cliente.sendCustomRequest(requisicao, pedido.metodo, pedido.corpo));
    if (pedido.limite)
        limitarTempo(resposta.get(), *pedido.limite);

    co_await resposta.get();

    if (resposta->property(propriedadeEsgotado).toBool())
        co_return Resultado::comFalha(MotivoFalha::TempoEsgotado,
                                      QStringLiteral("sem resposta em %1 ms").arg(pedido.limite->count()));
    const QVariant status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (erroDeTransporte(resposta->error()) || !status.isValid())
        co_return Resultado::comFalha(MotivoFalha::SemConexao,
                                      QStringLiteral("falha de conexão (%1)").arg(nomeDoErro(resposta->error())));
    RespostaHttp http;
    http.status = status.toInt();
    if (resposta->hasRawHeader("content-type"))
        http.tipoConteudo = resposta->rawHeader("content-type");
    http.corpo = lerCorpo(*resposta);
    co_return Resultado::comValor(std::move(http));
}
