/*
 * Builds the Portuguese sentences shown to the user when a query or a posting fails or is refused.
 * Most join a cause with its consequence: causa words the reason of a failure, and the public
 * functions add whether the list was loaded or the movement registered. The overloads that take a
 * RecusaServidor go through semDireito when a right is missing and fall back to a fixed sentence
 * otherwise. No state is kept between calls.
 */
#include "page/mensagem_falha.h"

#include "infra/texto_limitado.h"

namespace {
QString causa(const FalhaServico& falha)
{
    switch (falha.motivo) {
    case MotivoFalha::TempoEsgotado:
        return u"O servidor não respondeu a tempo."_qs;
    case MotivoFalha::SemConexao:
        return u"Não foi possível conectar ao servidor."_qs;
    case MotivoFalha::UrlInvalida:
        return u"O endereço do servidor não é válido."_qs;
    case MotivoFalha::FiltroIncompleto:
        return u"O filtro está incompleto."_qs;
    case MotivoFalha::RespostaGrande:
        return u"O servidor enviou uma resposta grande demais."_qs;
    case MotivoFalha::SessaoEncerrada:
        return u"A sessão terminou: entre de novo."_qs;
    case MotivoFalha::IdentidadeMudou:
        return u"A identidade do servidor mudou."_qs;
    case MotivoFalha::ServidorDesconhecido:
    case MotivoFalha::CertificadoInvalido:
        return u"O certificado do servidor não foi aceito."_qs;
    // Reasons without a case of their own land here, such as CampoInvalido or FormatoInesperado; a
    // new MotivoFalha gets this text until it has a case.
    default:
        return u"O servidor enviou uma resposta inválida."_qs;
    }
}
} // namespace

QString MensagemFalha::consulta(const FalhaServico& falha)
{
    return causa(falha) + u"\nA lista não foi carregada."_qs;
}

QString MensagemFalha::consultaRecusada()
{
    return u"O servidor recusou a consulta.\nA lista não foi carregada."_qs;
}

QString MensagemFalha::consultaRecusada(const RecusaServidor& recusa)
{
    // Tested first because semDireito returns an empty string for other refusals, which would
    // leave only the line about the list.
    if (!recusa.semDireito)
        return consultaRecusada();
    return semDireito(recusa, u"o usuário não tem direito a esta consulta."_qs) +
           u"\nA lista não foi carregada."_qs;
}

QString MensagemFalha::semDireito(const RecusaServidor& recusa, const QString& semMotivo)
{
    if (!recusa.semDireito)
        return {};
    // Only the server's own reason is passed through limitarTexto; the fallback is used as given.
    QString motivo = recusa.motivo.isEmpty() ? semMotivo : limitarTexto(recusa.motivo);
    // Closes the sentence just once: "Sem direito" becomes "Sem direito.", while "Sem direito!"
    // stays as it is.
    if (!motivo.endsWith(u'.') && !motivo.endsWith(u'!') && !motivo.endsWith(u'?') && !motivo.endsWith(u'…'))
        motivo += u'.';
    return u"O servidor recusou: "_qs + motivo;
}

QString MensagemFalha::lancamento(const FalhaServico& falha)
{
    // The movement went out and no answer came (none in time, or the connection fell after the
    // request was sent): the server may have taken it all the same.
    if (falha.motivo == MotivoFalha::TempoEsgotado ||
        (falha.motivo == MotivoFalha::SemConexao && !falha.naoSaiu))
        return causa(falha) + u"\n\nO movimento pode ter sido registrado: confira a lista antes de "
                              "lançá-lo de novo."_qs;
    // SemConexao gets this far only when naoSaiu is true, so the flat statement holds for it.
    return causa(falha) + u"\n\nO movimento não foi registrado."_qs;
}

// Meant for an outcome that is still open: concluirEnvio calls it only when the posting went out
// with a session, since the promise of a single booking rests on the key.
QString MensagemFalha::lancamentoSemConfirmacao(const DesfechoLancamento& desfecho)
{
    // A refusal that says nothing of the request gives its reason ("Servidor sem espaço em disco…").
    const QString motivo = desfecho.falhou()                     ? causa(desfecho.falha())
                           : !desfecho.recusa().motivo.isEmpty() ? desfecho.recusa().motivo
                                                                 : u"O servidor está ocupado no momento."_qs;
    return motivo + u"\n\nO servidor ainda não confirmou o lançamento. Guarde-o para enviar depois: ele será "
                    "registrado uma só vez, assim que o servidor responder."_qs;
}

QString MensagemFalha::reenvioAposLogin()
{
    return u"A sessão tinha terminado e o movimento não foi registrado.\n\nDeseja enviá-lo agora?"_qs;
}

QString MensagemFalha::lancamentoRecusado()
{
    return u"O servidor recusou o lançamento.\n\nO movimento não foi registrado."_qs;
}

QString MensagemFalha::lancamentoRecusado(const RecusaServidor& recusa)
{
    if (!recusa.semDireito)
        return lancamentoRecusado();
    return semDireito(recusa, u"o usuário não tem direito a este lançamento."_qs) +
           u"\n\nO movimento não foi registrado."_qs;
}
