#pragma once
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Date text of the date fields. Patterns are written as the screens give them ("dd/MM/yyyy",
// "EEE, d / MMM / yyyy": E for the weekday name, y for the year) and formatted in English, without
// the application's locale: 5 February 2024 with the default pattern reads "Mon, 5 / Feb / 2024".
class FormatoData : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static FormatoData* create(QQmlEngine*, QJSEngine*);

    static const QString& mascaraPadrao();

    // The pattern in Qt's letters: runs of E become ddd/dddd, runs of y become yy/yyyy; quoted text
    // and every other letter pass unchanged.
    static QString paraFormatoQt(const QString& mascara);
    static QString formatar(QDate data, const QString& mascara);

    // The local calendar day of a moment (a JavaScript Date from QML) in the pattern, or the default
    // pattern when none is given; no moment gives the empty text.
    Q_INVOKABLE static QString formatarMomento(const QDateTime& momento, const QString& mascara = QString());
};
