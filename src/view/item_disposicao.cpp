/*
 * Turns child and size changes into polish() requests, so that several changes before a frame end
 * in one updatePolish() of the subclass.
 */
#include "view/item_disposicao.h"

ItemDisposicao::ItemDisposicao(QQuickItem* pai) : QQuickItem(pai) {}

QList<QMetaObject::Connection> ItemDisposicao::observarFilho(QQuickItem*)
{
    return {};
}

void ItemDisposicao::itemChange(ItemChange mudanca, const ItemChangeData& dado)
{
    if (mudanca == ItemChildAddedChange) {
        const auto refazer = [this] { polish(); };
        QList<QMetaObject::Connection> conexoes = observarFilho(dado.item);
        conexoes << connect(dado.item, &QQuickItem::implicitHeightChanged, this, refazer)
                 << connect(dado.item, &QQuickItem::visibleChanged, this, refazer);
        // Kept per child so that removal undoes exactly these connections; a child moved elsewhere
        // would otherwise go on polishing this item.
        m_conexoes.insert(dado.item, conexoes);
        polish();
    } else if (mudanca == ItemChildRemovedChange) {
        for (const auto& conexao : m_conexoes.take(dado.item))
            disconnect(conexao);
        polish();
    }
    QQuickItem::itemChange(mudanca, dado);
}

void ItemDisposicao::geometryChange(const QRectF& nova, const QRectF& antiga)
{
    QQuickItem::geometryChange(nova, antiga);
    // A height change needs no layout; updatePolish() itself causes one through the implicit
    // height.
    if (!qFuzzyCompare(nova.width(), antiga.width()))
        polish();
}
