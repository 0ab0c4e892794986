/*
 * Sends a posting in a loop and sorts its outcomes. After each attempt enviar asks destinoEmAberto
 * whether to go on; registrado and certamenteNaoSaiu play no part in the loop and only interpret
 * an outcome.
 */
#include "service/envio_lancamento.h"

#include "infra/categorias_log.h"
#include "service/service_base.h"

#include <qcoro/qcorotimer.h>

namespace EnvioLancamento {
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

QCoro::Task<DesfechoLancamento> enviar(std::shared_ptr<ConexaoServidor> conexao, Lancamento lancamento,
                                       QUuid chave, std::function<void(int)> aoRepetir)
{
    // A copy, so that a change to pausas() during an await does not touch a posting already under
    // way.
    const Pausas regra = pausas();
    auto pausa = regra.primeira;
    for (int tentativa = 1;; ++tentativa) {
        // Asked at every attempt: a session that ended (401) is not one to send the key to.
        const bool comChave = conexao->temSessao();
        // The temporary ServiceBase ends with this statement, before the await, so the task must
        // not refer to it.
        auto envio = ServiceBase(*conexao).lancar(lancamento, comChave ? std::optional(chave) : std::nullopt,
                                                  regra.limite);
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
