#pragma once
#include "view/pilha_vertical.h"

#include <QString>

// One column of a grid row: a vertical stack padded by half the grid's gutter on each side, whose
// width the row sets from its class text ("col-4", "col-10 col-md-6", "order-1", ...).
class ColunaGrade : public PilhaVertical {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString classes READ classes WRITE setClasses NOTIFY classesChanged)

public:
    explicit ColunaGrade(QQuickItem* pai = nullptr);

    QString classes() const { return m_classes; }
    void setClasses(const QString& classes);

signals:
    void classesChanged();

private:
    void seguirGutter();
    QString m_classes = u"col-12"_qs;
};
