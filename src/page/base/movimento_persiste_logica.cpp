/*
 * Holds the type and quantity of a movement being entered; verificar returns the message that
 * rejects the quantity, or nullopt when it passes.
 */
#include "page/base/movimento_persiste_logica.h"

const QString MovimentoPersisteLogica::mensagemQuantidadeZero =
    QStringLiteral("QTDE LANÇAMENTO\n\n Deve ser informado valor maior que zero.");

// The current type is read from the member, as the parameter has already been moved from; an empty
// list gives an empty type.
MovimentoPersisteLogica::MovimentoPersisteLogica(QStringList tiposMovimento, QObject* pai)
    : PersistePageLogica(pai), m_tiposMovimento(std::move(tiposMovimento)), m_tipoMovimento(m_tiposMovimento.value(0))
{
}

void MovimentoPersisteLogica::setTipoMovimento(const QString& tipo)
{
    if (tipo == m_tipoMovimento)
        return;
    m_tipoMovimento = tipo;
    emit tipoMovimentoChanged();
}

void MovimentoPersisteLogica::editarQuantidade(double valor)
{
    m_quantidade = valor;
    marcarAlterado();
}

std::optional<QString> MovimentoPersisteLogica::verificar() const
{
    // Written as a negation so that NaN is rejected along with zero and negatives.
    if (!(m_quantidade > 0))
        return mensagemQuantidadeZero;
    return std::nullopt;
}
