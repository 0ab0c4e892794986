#pragma once
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Base of the grid's layout items: lays its children out again (in updatePolish) whenever a child
// comes or goes, a child's implicit height or visibility changes, or its own width changes.
class ItemDisposicao : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit ItemDisposicao(QQuickItem* pai = nullptr);

protected:
    // Further signals of a child that call for a new layout (a column's classes, ...).
    virtual QList<QMetaObject::Connection> observarFilho(QQuickItem* filho);
    void itemChange(ItemChange mudanca, const ItemChangeData& dado) override;
    void geometryChange(const QRectF& nova, const QRectF& antiga) override;

private:
    QHash<QQuickItem*, QList<QMetaObject::Connection>> m_conexoes;
};
