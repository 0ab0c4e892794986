#pragma once
#include "model/filtro.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The logic of the filter dialog: the column chosen by its position in the captions, the value, and
// the two dates of the period, today's at the start (Calendario::hoje, which tests can fix). The
// Filtro it gives always has operador "cont", campo as the caption's position ("2" for "Descrição" in
// the stock captions) and both dates as yyyy-MM-dd; nothing checks the value or the dates.
class FiltroPageLogica : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList colunas READ colunas WRITE setColunas NOTIFY filtroChanged)
    Q_PROPERTY(QString colunaPadrao READ colunaPadrao WRITE setColunaPadrao NOTIFY filtroChanged)
    // The chosen caption's position as decimal text.
    Q_PROPERTY(QString campo READ campo WRITE setCampo NOTIFY filtroChanged)
    Q_PROPERTY(int indiceColuna READ indiceColuna NOTIFY filtroChanged)
    Q_PROPERTY(QString valor READ valor WRITE setValor NOTIFY filtroChanged)
    // Local midnight of each day (a JavaScript Date in QML). Setting null keeps the day: both dates
    // are always present.
    Q_PROPERTY(QVariant dataInicial READ dataInicial WRITE setDataInicial NOTIFY filtroChanged)
    Q_PROPERTY(QVariant dataFinal READ dataFinal WRITE setDataFinal NOTIFY filtroChanged)

public:
    explicit FiltroPageLogica(QObject* pai = nullptr);

    const QStringList& colunas() const { return m_colunas; }
    void setColunas(const QStringList& colunas);
    const QString& colunaPadrao() const { return m_colunaPadrao; }
    void setColunaPadrao(const QString& coluna);
    const QString& campo() const { return m_campo; }
    void setCampo(const QString& campo);
    int indiceColuna() const;
    const QString& valor() const { return m_valor; }
    void setValor(const QString& valor);
    QVariant dataInicial() const;
    void setDataInicial(const QVariant& momento);
    QVariant dataFinal() const;
    void setDataFinal(const QVariant& momento);

    Filtro filtro() const;
    // The dialog's answer as QML holds it (see FiltroVariant), emitted with confirmado.
    Q_INVOKABLE QVariantMap confirmar();

signals:
    void filtroChanged();
    void confirmado(const QVariantMap& filtro);

private:
    void escolherColunaPadrao();

    QStringList m_colunas;
    QString m_colunaPadrao;
    QString m_campo = u"0"_qs;
    QString m_valor;
    QDate m_dataInicial;
    QDate m_dataFinal;
};
