#include "service/requisicao_sem_connection.h"

#include "service/leitura_json.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <httplib.h>
#include <qcoro/qcorofuture.h>

namespace {
using Resultado = ResultadoServico<RespostaHttp>;

// Long enough to stand for "as long as the connection lasts" for a request without a time limit.
constexpr std::chrono::hours semLimite{24};

Resultado enviarBloqueando(const PedidoHttp& pedido)
{
    const QUrl& url = pedido.url;
    httplib::Client cliente(url.host(QUrl::FullyEncoded).toStdString(), url.port(80));
    cliente.set_keep_alive(true);  // with keep-alive on, cpp-httplib writes no "Connection" header
    cliente.set_url_encode(false); // the URL is already encoded as it must go out
    const auto limite = pedido.limite ? std::chrono::duration_cast<std::chrono::seconds>(*pedido.limite)
                                      : std::chrono::duration_cast<std::chrono::seconds>(semLimite);
    cliente.set_connection_timeout(limite);
    cliente.set_read_timeout(limite);
    cliente.set_write_timeout(limite);

    httplib::Request requisicao;
    requisicao.method = pedido.metodo.toStdString();
    requisicao.path =
        url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment).toStdString();
    for (const auto& [nome, valor] : pedido.cabecalhos)
        requisicao.headers.emplace(nome.toStdString(), valor.toStdString());
    requisicao.body = pedido.corpo.toStdString();
    // The body is taken in here, up to the request's bound: past it the transfer is cancelled.
    QByteArray corpo;
    bool grandeDemais = false;
    requisicao.content_receiver = [&](const char* dados, size_t tamanho, uint64_t, uint64_t) {
        grandeDemais = corpo.size() + qint64(tamanho) > pedido.maiorCorpo;
        if (!grandeDemais)
            corpo.append(dados, qsizetype(tamanho));
        return !grandeDemais;
    };

    httplib::Response resposta;
    httplib::Error erro = httplib::Error::Success;
    if (!cliente.send(requisicao, resposta, erro)) {
        if (grandeDemais)
            return Resultado::comFalha(MotivoFalha::RespostaGrande,
                                       u"resposta maior que %1 bytes"_qs.arg(pedido.maiorCorpo));
        const bool esgotado = erro == httplib::Error::Read && pedido.limite;
        // cpp-httplib says Connection only when it could not connect (name not found included).
        return Resultado::comFalha(
            {esgotado ? MotivoFalha::TempoEsgotado : MotivoFalha::SemConexao,
             u"falha de conexão (%1)"_qs.arg(QString::fromStdString(httplib::to_string(erro))),
             erro == httplib::Error::Connection});
    }
    RespostaHttp http;
    http.status = resposta.status;
    if (resposta.has_header("content-type"))
        http.tipoConteudo = QByteArray::fromStdString(resposta.get_header_value("content-type"));
    http.tenteDepois = resposta.has_header("Retry-After");
    http.corpo = LeituraJson::comFolga(std::move(corpo));
    return Resultado::comValor(std::move(http));
}

// The workers of these requests. Qt's global pool is waited for when the application object goes,
// so a request still waiting for its server would hold the closing program until its limit; this
// pool is never destroyed (deliberately leaked), and a request pending at exit is simply abandoned.
QThreadPool& trabalhadoresSemEspera()
{
    static QThreadPool* const grupo = new QThreadPool;
    return *grupo;
}
} // namespace

QCoro::Task<ResultadoServico<RespostaHttp>> enviarSemConnection(PedidoHttp pedido)
{
    if (!pedido.url.isValid() || pedido.url.scheme() != u"http")
        co_return Resultado::comFalha(MotivoFalha::UrlInvalida, u"URL inválida"_qs);
    // The worker owns its copy of the request; the answer comes back here through the future.
    QFuture<Resultado> envio = QtConcurrent::run(
        &trabalhadoresSemEspera(), [pedido = std::move(pedido)] { return enviarBloqueando(pedido); });
    co_return co_await envio;
}
