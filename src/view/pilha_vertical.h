#pragma once
#include "view/item_disposicao.h"

// A vertical stack whose children take its whole width (less the horizontal padding) and their own
// implicit height; its implicit height is theirs added up. The grid's containers and columns are stacks.
class PilhaVertical : public ItemDisposicao {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        double paddingHorizontal READ paddingHorizontal WRITE setPaddingHorizontal NOTIFY paddingChanged)
    Q_PROPERTY(double paddingVertical READ paddingVertical WRITE setPaddingVertical NOTIFY paddingChanged)
    Q_PROPERTY(double espacamento READ espacamento WRITE setEspacamento NOTIFY paddingChanged)

public:
    explicit PilhaVertical(QQuickItem* pai = nullptr);

    double paddingHorizontal() const { return m_paddingHorizontal; }
    double paddingVertical() const { return m_paddingVertical; }
    double espacamento() const { return m_espacamento; }
    void setPaddingHorizontal(double valor);
    void setPaddingVertical(double valor);
    void setEspacamento(double valor);

signals:
    void paddingChanged();

protected:
    void updatePolish() override;

private:
    double m_paddingHorizontal = 0;
    double m_paddingVertical = 0;
    double m_espacamento = 0;
};
