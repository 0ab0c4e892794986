#include "service/requisicao_http.h"

#include "infra/categorias_log.h"
#include "service/decodificacao_json.h"
#include "service/requisicao_sem_connection.h"

#include <QIODevice>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <memory>
#include <qcoro/qcoronetworkreply.h>
#include <sys/mman.h>

namespace {
constexpr const char* propriedadeEsgotado = "norvakTempoEsgotado";
constexpr const char* propriedadeEscrito = "norvakPedidoEscrito";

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

// Whether a failed request certainly never reached the server. A refused connection and a name not
// found fail before any byte goes out. Any other error of the connection (no route, among others)
// counts only when Qt never wrote the request: Qt tells of that first write with requestSent.
bool naoSaiu(QNetworkReply::NetworkError erro, bool escrito)
{
    switch (erro) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
        return true;
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return !escrito;
    default:
        return false;
    }
}

QString nomeDoErro(QNetworkReply::NetworkError erro)
{
    return QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(erro));
}

// A request's body that can be read once only. Qt's HTTP client sends a request again by itself when
// its connection closes before any byte of the answer came, rewinding the body to do so; the server may
// already have booked the first one, and a server without sessions would book it twice. Unable to
// rewind, Qt fails the request instead (ContentReSendError), and what to do is decided here: nothing
// without a session, an attempt with the same key with one (EnvioLancamento).
class CorpoSemReenvio : public QIODevice {
public:
    explicit CorpoSemReenvio(QByteArray corpo) : dados(std::move(corpo)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override { return dados.size() - lidos + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* destino, qint64 maximo) override
    {
        const qint64 n = qMin(maximo, dados.size() - lidos);
        std::memcpy(destino, dados.constData() + lidos, size_t(n));
        lidos += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray dados;
    qint64 lidos = 0;
};

// Takes the body in as it arrives, into one buffer with room for the JSON reader, so that a big list
// is neither kept twice nor copied at the end; past the bound (or when the announced length is past
// it) the reply is marked and aborted.
class LeitorCorpo {
public:
    LeitorCorpo(QNetworkReply& resposta, qint64 maiorCorpo) : reply(resposta), maior(maiorCorpo)
    {
        // Qt's network thread hands the body over at most this much at a time, so copying a piece
        // never holds the interface thread up, however fast a big answer comes in.
        reply.setReadBufferSize(pedacoPorVez);
        QObject::connect(&reply, &QNetworkReply::metaDataChanged, &reply,
                         [this] { conferirTamanhoAnunciado(); });
        QObject::connect(&reply, &QNetworkReply::readyRead, &reply, [this] { ler(); });
    }
    ~LeitorCorpo() { QObject::disconnect(&reply, nullptr, &reply, nullptr); }

    bool grandeDemais() const { return recusado; }
    QByteArray tomar()
    {
        ler();
        return DecodificacaoJson::comFolga(std::move(corpo));
    }

private:
    void conferirTamanhoAnunciado()
    {
        const QVariant anunciado = reply.header(QNetworkRequest::ContentLengthHeader);
        if (!anunciado.isValid())
            return;
        const qint64 tamanho = anunciado.toLongLong();
        if (tamanho > maior) {
            recusar();
        } else if (tamanho > corpo.size()) {
            corpo.reserve(tamanho + qint64(simdjson::SIMDJSON_PADDING));
            pedirPaginasGrandes();
        }
    }
    // Touching a big body's fresh memory page by page costs more than copying it: in 2 MiB pages
    // a 150 MB list takes 75 faults instead of 38 000.
    void pedirPaginasGrandes()
    {
        constexpr quintptr pagina = 2 * 1024 * 1024;
        const quintptr inicio = (quintptr(corpo.data()) + pagina - 1) & ~(pagina - 1);
        const quintptr fim = quintptr(corpo.data()) + quintptr(corpo.capacity());
        if (fim > inicio + pagina &&
            madvise(reinterpret_cast<void*>(inicio), (fim - inicio) & ~(pagina - 1), MADV_HUGEPAGE) != 0)
            qCDebug(logService) << "páginas grandes recusadas para o corpo:" << strerror(errno);
    }
    void ler()
    {
        const qint64 disponivel = reply.bytesAvailable();
        if (disponivel <= 0 || grandeDemais())
            return;
        if (corpo.size() + disponivel > maior) {
            recusar();
            return;
        }
        const qsizetype antes = corpo.size();
        corpo.resize(antes + disponivel);
        corpo.resize(antes + qMax<qint64>(0, reply.read(corpo.data() + antes, disponivel)));
    }
    // The abort finishes the reply at once, which may resume the request and end this reader's life:
    // nothing of it is touched after.
    void recusar()
    {
        recusado = true;
        corpo = QByteArray();
        reply.abort();
    }

    static constexpr qint64 pedacoPorVez = 1024 * 1024;
    QNetworkReply& reply;
    qint64 maior;
    QByteArray corpo;
    bool recusado = false;
};
} // namespace

ResultadoServico<RespostaHttp> julgarRecebido(const PedidoHttp& pedido, RecebidoHttp recebido)
{
    using Resultado = ResultadoServico<RespostaHttp>;
    if (recebido.esgotado)
        return Resultado::comFalha(MotivoFalha::TempoEsgotado,
                                   u"sem resposta em %1 ms"_qs.arg(pedido.limite->count()));
    if (recebido.grandeDemais)
        return Resultado::comFalha(MotivoFalha::RespostaGrande,
                                   u"resposta maior que %1 bytes"_qs.arg(pedido.maiorCorpo));
    if (recebido.falhaConexao)
        return Resultado::comFalha({MotivoFalha::SemConexao,
                                    u"falha de conexão (%1)"_qs.arg(*recebido.falhaConexao),
                                    recebido.naoSaiu});
    // A cut answer is a failed connection, never an answer.
    const qint64 tamanho = recebido.http.corpo.size();
    if (recebido.anunciado && tamanho < *recebido.anunciado)
        return Resultado::comFalha(
            MotivoFalha::SemConexao,
            u"falha de conexão (resposta cortada: %1 de %2 bytes)"_qs.arg(tamanho).arg(*recebido.anunciado));
    return Resultado::comValor(std::move(recebido.http));
}

QCoro::Task<ResultadoServico<RespostaHttp>> enviarHttp(QNetworkAccessManager& cliente, PedidoHttp pedido)
{
    using Resultado = ResultadoServico<RespostaHttp>;
    if (!pedido.url.isValid())
        co_return Resultado::comFalha(MotivoFalha::UrlInvalida, u"URL inválida"_qs);
    if (pedido.semConnection) {
        auto envio = enviarSemConnection(std::move(pedido));
        co_return co_await std::move(envio);
    }
    QNetworkRequest requisicao(pedido.url);
    for (const auto& [nome, valor] : pedido.cabecalhos)
        requisicao.setRawHeader(nome, valor);
    QNetworkReply* enviada = nullptr;
    if (pedido.metodo == "GET") {
        enviada = cliente.get(requisicao);
    } else {
        // Streamed as it is, with the length it has (the same Content-Length Qt would write), so that
        // Qt keeps no copy it could send again.
        requisicao.setHeader(QNetworkRequest::ContentLengthHeader, pedido.corpo.size());
        requisicao.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        auto* corpo = new CorpoSemReenvio(pedido.corpo);
        enviada = pedido.metodo == "PUT" ? cliente.put(requisicao, corpo)
                                         : cliente.sendCustomRequest(requisicao, pedido.metodo, corpo);
        corpo->setParent(enviada);
    }
    std::unique_ptr<QNetworkReply, ApagarDepois> resposta(enviada);
    if (pedido.limite)
        limitarTempo(resposta.get(), *pedido.limite);
    LeitorCorpo leitor(*resposta, pedido.maiorCorpo);
    // On the reply itself: Qt tells of the write through a queued call, which may come after this
    // task has ended.
    QObject::connect(resposta.get(), &QNetworkReply::requestSent, resposta.get(),
                     [r = resposta.get()] { r->setProperty(propriedadeEscrito, true); });

    co_await resposta.get();

    RecebidoHttp recebido;
    recebido.esgotado = resposta->property(propriedadeEsgotado).toBool();
    recebido.grandeDemais = leitor.grandeDemais();
    const QVariant status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (erroDeTransporte(resposta->error()) || !status.isValid()) {
        recebido.falhaConexao = nomeDoErro(resposta->error());
        recebido.naoSaiu = naoSaiu(resposta->error(), resposta->property(propriedadeEscrito).toBool());
        co_return julgarRecebido(pedido, std::move(recebido));
    }
    RespostaHttp& http = recebido.http;
    http.status = status.toInt();
    if (resposta->hasRawHeader("content-type"))
        http.tipoConteudo = resposta->rawHeader("content-type");
    http.tenteDepois = resposta->hasRawHeader("retry-after");
    http.corpo = leitor.tomar();
    // Qt may finish a reply without an error when the server closes before the length it announced.
    // A body Qt decoded (Content-Encoding) has another length than the announced one.
    const QVariant anunciado = resposta->header(QNetworkRequest::ContentLengthHeader);
    if (anunciado.isValid() && !resposta->hasRawHeader("content-encoding"))
        recebido.anunciado = anunciado.toLongLong();
    co_return julgarRecebido(pedido, std::move(recebido));
}
