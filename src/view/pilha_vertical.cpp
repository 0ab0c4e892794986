/*
 * Stacks the visible children from top to bottom in updatePolish() and reports the height they
 * need; each setter that changes a value asks for that layout again.
 */
#include "view/pilha_vertical.h"

PilhaVertical::PilhaVertical(QQuickItem* pai) : ItemDisposicao(pai) {}

void PilhaVertical::setPaddingHorizontal(double valor)
{
    if (qFuzzyCompare(valor, m_paddingHorizontal))
        return;
    m_paddingHorizontal = valor;
    emit paddingChanged();
    polish();
}

void PilhaVertical::setPaddingVertical(double valor)
{
    if (qFuzzyCompare(valor, m_paddingVertical))
        return;
    m_paddingVertical = valor;
    emit paddingChanged();
    polish();
}

void PilhaVertical::setEspacamento(double valor)
{
    if (qFuzzyCompare(valor, m_espacamento))
        return;
    m_espacamento = valor;
    emit paddingChanged();
    polish();
}

void PilhaVertical::updatePolish()
{
    const double largura = std::max(0.0, width() - 2 * m_paddingHorizontal);
    double y = m_paddingVertical;
    bool primeiro = true;
    for (QQuickItem* filho : childItems()) {
        if (!filho->isVisible())
            continue;
        // A child without an implicit height keeps the height it has.
        const double altura = filho->implicitHeight() > 0 ? filho->implicitHeight() : filho->height();
        // Space goes only between children with a height: heights 20, 0, 30 with spacing 5 and no
        // padding give y 0, 20, 25 and a total of 55.
        if (!primeiro && altura > 0)
            y += m_espacamento;
        filho->setPosition({m_paddingHorizontal, y});
        filho->setSize({largura, altura});
        y += altura;
        primeiro = primeiro && altura <= 0;
    }
    setImplicitHeight(y + m_paddingVertical);
}
