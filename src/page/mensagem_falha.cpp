#include "page/mensagem_falha.h"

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

QString MensagemFalha::lancamento(const FalhaServico& falha)
{
    // The movement went out and no answer came: the server may have taken it all the same.
    if (falha.motivo == MotivoFalha::TempoEsgotado)
        return causa(falha) + u"\n\nO movimento pode ter sido registrado: confira a lista antes de "
                              "lançá-lo de novo."_qs;
    return causa(falha) + u"\n\nO movimento não foi registrado."_qs;
}

QString MensagemFalha::reenvioAposLogin()
{
    return u"A sessão tinha terminado e o movimento não foi registrado.\n\nDeseja enviá-lo agora?"_qs;
}

QString MensagemFalha::lancamentoRecusado()
{
    return u"O servidor recusou o lançamento.\n\nO movimento não foi registrado."_qs;
}

bool MensagemFalha::lancamentoAceito(MotivoFalha motivo)
{
    switch (motivo) {
    // Only an accepted status leads to these. An undecodable text may also be a refusal's body,
    // so it does not count as accepted.
    case MotivoFalha::SemTipoConteudo:
    case MotivoFalha::JsonInvalido:
    case MotivoFalha::FormatoInesperado:
    case MotivoFalha::CampoInvalido:
        return true;
    default:
        return false;
    }
}
