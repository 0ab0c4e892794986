#pragma once
#include <QDate>
#include <QDateTime>
#include <QJSValue>
#include <QObject>
#include <QVariant>
#include <optional>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
#include <QQuickItem>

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
    static Faixa limites(std::optional<QDate> primeira, std::optional<QDate> ultima, std::optional<QDate> inicial);

    // The moment cut to local midnight, or null.
    Q_INVOKABLE QVariant diaCivil(const QVariant& momento) const;
    Q_INVOKABLE QDateTime hojeMeiaNoite() const { return meiaNoite(hoje()); }
    // Opens the picker over the window of `tela`, starting at `inicial` between the bounds (any of the
    // three may be null); "OK" closes it and then calls aoConfirmar(dia at local midnight); cancelling
    // calls nothing. Answers the picker, or null when `tela` is not in a window.
    Q_INVOKABLE QObject* abrirSeletor(QQuickItem* tela, const QVariant& inicial, const QVariant& primeira,
                                      const QVariant& ultima, const QJSValue& aoConfirmar);
};
