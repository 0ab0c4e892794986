#include "service/envio_lancamento.h"

#include "infra/categorias_log.h"
#include "service/service_base.h"

#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotimer.h>

namespace EnvioLancamento {
namespace {
// The request of a posting, apart from its URL. Here, and only here, it is decided whether a request
// goes without "Connection".
PedidoHttp pedidoDe(const ConexaoServidor& conexao, const Lancamento& lancamento, std::optional<QUuid> chave,
                    std::chrono::milliseconds limite)
{
    const bool despacho = lancamento.tipo == Lancamento::Tipo::Despacho;
    // Unlike the other postings, the dispatch goes out with its content type alone.
    CabecalhosHttp cabecalhos = despacho ? CabecalhosHttp{{"content-type", "application/json; charset=utf-8"}}
                                         : ServiceBase::cabecalhosPadrao(true);
    if (chave)
        cabecalhos.append({"Idempotency-Key", chave->toByteArray(QUuid::WithoutBraces)});
    PedidoHttp pedido{"PUT", {}, std::move(cabecalhos), lancamento.corpo, limite};
    // Over HTTPS, or with a session's token (and key), it goes through Qt like every other request.
    pedido.semConnection = despacho && !conexao.segura() && !conexao.temSessao();
    return pedido;
}
} // namespace

// One set of values for the whole program, open to change through the reference.
Pausas& pausas()
{
    static Pausas valores;
    return valores;
}

bool registrado(const DesfechoLancamento& desfecho)
{
    if (desfecho.temValor())
        return true;
    // Neither a value nor a failure means a refusal, so nothing was booked.
    if (!desfecho.falhou())
        return false;
    switch (desfecho.falha().motivo) {
    case MotivoFalha::SemTipoConteudo:
    case MotivoFalha::JsonInvalido:
    case MotivoFalha::FormatoInesperado:
    case MotivoFalha::CampoInvalido:
        return true;
    default:
        return false;
    }
}

bool certamenteNaoSaiu(const DesfechoLancamento& desfecho)
{
    if (!desfecho.falhou())
        return false;
    switch (desfecho.falha().motivo) {
    case MotivoFalha::UrlInvalida:
    case MotivoFalha::ServidorDesconhecido:
    case MotivoFalha::IdentidadeMudou:
    case MotivoFalha::CertificadoInvalido:
        return true;
    default:
        // The other reasons do not settle the question by themselves, so the failure's own flag
        // does.
        return desfecho.falha().naoSaiu;
    }
}

// A failure may be open here and also count in certamenteNaoSaiu, as SemConexao with naoSaiu set
// does: it is still worth another attempt.
bool destinoEmAberto(const DesfechoLancamento& desfecho)
{
    if (desfecho.foiRecusado())
        return desfecho.recusa().passageira;
    return desfecho.falhou() && (desfecho.falha().motivo == MotivoFalha::TempoEsgotado ||
                                 desfecho.falha().motivo == MotivoFalha::SemConexao);
}

QCoro::Task<DesfechoLancamento> enviarUmaVez(std::shared_ptr<ConexaoServidor> conexao, Lancamento lancamento,
                                             std::optional<QUuid> chave, std::chrono::milliseconds limite)
{
    const QString& caminho = lancamento.caminho;
    const auto url = conexao->url(caminho);
    if (!url.temValor())
        co_return ServiceBase::logarFalha(caminho, url.semValorComo<std::monostate>());
    PedidoHttp pedido = pedidoDe(*conexao, lancamento, chave, limite);
    pedido.url = url.valor();
    auto envio = conexao->enviar(std::move(pedido));
    auto resposta = co_await std::move(envio);
    // Checking the text of a body of up to a few MiB is kept off the interface thread.
    QFuture<DesfechoLancamento> avaliacao = QtConcurrent::run([resposta = std::move(resposta)] {
        const auto texto = ServiceBase::avaliarResposta(resposta);
        return texto.temValor() ? DesfechoLancamento::comValor({}) : texto.semValorComo<std::monostate>();
    });
    co_return ServiceBase::logarFalha(caminho, co_await avaliacao);
}

QCoro::Task<DesfechoLancamento> enviar(std::shared_ptr<ConexaoServidor> conexao, Lancamento lancamento,
                                       QUuid chave, std::function<void(int)> aoRepetir)
{
    const Pausas regra = pausas();
    auto pausa = regra.primeira;
    for (int tentativa = 1;; ++tentativa) {
        // Asked at every attempt: a session that ended (401) is not one to send the key to.
        const bool comChave = conexao->temSessao();
        auto envio =
            enviarUmaVez(conexao, lancamento, comChave ? std::optional(chave) : std::nullopt, regra.limite);
        auto desfecho = co_await std::move(envio);
        if (!comChave || tentativa >= regra.tentativas || !destinoEmAberto(desfecho))
            co_return desfecho;
        qCInfo(logService).noquote() << "lançamento" << lancamento.caminho << "sem desfecho certo; tentativa"
                                     << tentativa + 1 << "de" << regra.tentativas << "em" << pausa.count()
                                     << "ms, com a mesma chave";
        co_await QCoro::sleepFor(pausa);
        pausa *= 2;
        if (aoRepetir)
            aoRepetir(tentativa + 1);
    }
}
} // namespace EnvioLancamento
