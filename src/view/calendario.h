#pragma once
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QQmlEngine;
class QJSEngine;

// Calendar days of the date fields. A day travels to QML as a moment at local midnight (a JavaScript
// Date); a QDate would arrive as midnight UTC, which is the day before in Brazil.
class Calendario : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static Calendario* create(QQmlEngine*, QJSEngine*);

    struct Faixa {
        QDate primeira;
        QDate ultima;
        QDate inicial;
    };

    // Today's date; tests may fix it (an invalid date goes back to the clock).
    static QDate hoje();
    static void definirHojeParaTeste(QDate dia);
    static QDateTime meiaNoite(QDate dia);
    // The local calendar day of a moment (null, undefined or an invalid Date give none).
    static std::optional<QDate> diaDe(const QVariant& momento);
    // The picker's range: the given bounds, or 1 January 1900 and 31 December a hundred years from
    // today for a missing one; the last day is never before the first, and the starting day (today
    // when none) is held inside the range.
    static Faixa limites(std::optional<QDate> primeira, std::optional<QDate> ultima,
                         std::optional<QDate> inicial);

    // The moment cut to local midnight, or null.
    Q_INVOKABLE QVariant diaCivil(const QVariant& momento) const;
    Q_INVOKABLE QDateTime hojeMeiaNoite() const { return meiaNoite(hoje()); }
    // The picker's starting properties for `inicial` between the bounds (any of the three may be
    // null), as limites gives them: {firstDate, lastDate, diaEscolhido}, each at local midnight.
    Q_INVOKABLE QVariantMap faixaSeletor(const QVariant& inicial, const QVariant& primeira,
                                         const QVariant& ultima) const;
};
