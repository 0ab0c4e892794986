#include "page/base/mensagem_falha.h"

namespace {
QString causa(const FalhaServico& falha)
{
    switch (falha.motivo) {
    case MotivoFalha::TempoEsgotado:
        return QStringLiteral("O servidor não respondeu a tempo.");
    case MotivoFalha::SemConexao:
        return QStringLiteral("Não foi possível conectar ao servidor.");
    case MotivoFalha::UrlInvalida:
        return QStringLiteral("O endereço do servidor não é válido.");
    case MotivoFalha::FiltroIncompleto:
        return QStringLiteral("O filtro está incompleto.");
    case MotivoFalha::RespostaGrande:
        return QStringLiteral("O servidor enviou uma resposta grande demais.");
    default:
        return QStringLiteral("O servidor enviou uma resposta inválida.");
    }
}
} // namespace

QString MensagemFalha::consulta(const FalhaServico& falha)
{
    return causa(falha) + QStringLiteral("\nA lista não foi carregada.");
}

QString MensagemFalha::consultaRecusada()
{
    return QStringLiteral("O servidor recusou a consulta.\nA lista não foi carregada.");
}

QString MensagemFalha::lancamento(const FalhaServico& falha)
{
    // The movement went out and no answer came: the server may have taken it all the same.
    if (falha.motivo == MotivoFalha::TempoEsgotado)
        return causa(falha) + QStringLiteral("\n\nO movimento pode ter sido registrado: confira a lista antes de "
                                             "lançá-lo de novo.");
    return causa(falha) + QStringLiteral("\n\nO movimento não foi registrado.");
}

QString MensagemFalha::lancamentoRecusado()
{
    return QStringLiteral("O servidor recusou o lançamento.\n\nO movimento não foi registrado.");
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
