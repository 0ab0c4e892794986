#pragma once
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Validators of the form fields: each answers the message to show under the field, or the empty
// text when the value passes.
class ValidaCampoFormulario : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static ValidaCampoFormulario* create(QQmlEngine*, QJSEngine*);

    static const QString& mensagemObrigatorio();

    // A required field: no value (null, undefined) or the empty text fail. The value is not
    // trimmed: a text of blanks passes.
    Q_INVOKABLE static QString validarObrigatorio(const QVariant& valor);
};
