#pragma once
#include "view/item_disposicao.h"

#include <QPointer>

class QQuickWindow;

// A row of the 12-column responsive grid. Its children are ColunaGrade items; each takes the width its
// classes give for the window's width class, in the order its order- classes give, wrapping onto new
// lines as a row of Bootstrap does. A line is as tall as its tallest column.
class LinhaGrade : public ItemDisposicao {
    Q_OBJECT
    QML_ELEMENT
    // The width that decides the width class: the window's width unless set (>= 0) here.
    Q_PROPERTY(double larguraJanela READ larguraJanela WRITE setLarguraJanela NOTIFY larguraJanelaChanged)
    Q_PROPERTY(QString classeLargura READ classeLargura NOTIFY larguraJanelaChanged)

public:
    explicit LinhaGrade(QQuickItem* pai = nullptr);

    double larguraJanela() const;
    void setLarguraJanela(double largura);
    QString classeLargura() const;

signals:
    void larguraJanelaChanged();

protected:
    QList<QMetaObject::Connection> observarFilho(QQuickItem* filho) override;
    void itemChange(ItemChange mudanca, const ItemChangeData& dado) override;
    void updatePolish() override;

private:
    void seguirJanela(QQuickWindow* janela);
    double m_larguraFixa = -1;
    QPointer<QQuickWindow> m_janela;
    QMetaObject::Connection m_conexaoJanela;
};
