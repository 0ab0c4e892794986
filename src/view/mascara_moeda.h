#pragma once
#include <QString>
#include <QValidator>
#include <QtQml/qqmlregistration.h>

// The money input of the quantity fields: digits enter from the right with exactly two decimals,
// "." between thousands and "," before the decimals, no sign and no currency symbol. Typing 1, 2, 5
// into "0,00" shows 0,01, 0,12, 1,25; backspace removes the last digit. Any other character is refused.
// validate() rewrites the text and puts the cursor at its end, which a TextInput applies as typed.
class MascaraMoeda : public QValidator {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit MascaraMoeda(QObject* pai = nullptr);

    // Digits beyond this are refused (99.999.999.999,99 stays exact in a double).
    static constexpr int maximoDigitos = 13;

    State validate(QString& texto, int& cursor) const override;
    void fixup(QString& texto) const override;

    // The text of a value: rounded to cents, negative values shown as their size.
    Q_INVOKABLE static QString textoDoValor(double valor);
    // The number that a text stands for: its digits read with the last two as decimals; no digits is 0.
    Q_INVOKABLE static double valorDoTexto(const QString& texto);

private:
    static QString formatarCentavos(qint64 centavos);
    // The text this validator last produced: tells a deleted mark from any other edit.
    mutable QString m_anterior;
};
