#include "view/mascara_moeda.h"

#include "infra/constantes.h"

#include <QStringView>
#include <cmath>

namespace {
QString somenteDigitos(QStringView texto)
{
    QString digitos;
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos.append(c);
    // Leading zeros carry nothing: "0,12" and "12" are the same amount.
    qsizetype zeros = 0;
    while (zeros < digitos.size() && digitos[zeros] == QLatin1Char('0'))
        ++zeros;
    return digitos.mid(zeros);
}

// The edit took away exactly one "." or "," of the text shown before and nothing else.
bool marcaApagada(QStringView anterior, QStringView novo)
{
    if (novo.size() != anterior.size() - 1)
        return false;
    qsizetype i = 0;
    while (i < novo.size() && novo[i] == anterior[i])
        ++i;
    return (anterior[i] == QLatin1Char('.') || anterior[i] == QLatin1Char(',')) &&
           anterior.mid(i + 1) == novo.mid(i);
}

bool soMarcasEDigitos(QStringView texto)
{
    for (QChar c : texto)
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('.') &&
            c != QLatin1Char(','))
            return false;
    return true;
}
} // namespace

MascaraMoeda::MascaraMoeda(QObject* pai) : QValidator(pai) {}

QString MascaraMoeda::formatarCentavos(qint64 centavos)
{
    return Constantes::formatoDecimalValor().formatar(static_cast<double>(centavos) / 100.0);
}

QValidator::State MascaraMoeda::validate(QString& texto, int& cursor) const
{
    if (!soMarcasEDigitos(texto))
        return Invalid;
    QString digitos = somenteDigitos(texto);
    if (digitos.size() > maximoDigitos)
        return Invalid;
    // Backspace over a "." or "," would leave the amount as it was: the user meant to remove a
    // digit, and the last one goes.
    if (marcaApagada(m_anterior, texto) && !digitos.isEmpty())
        digitos.chop(1);
    texto = formatarCentavos(digitos.toLongLong());
    cursor = static_cast<int>(texto.size());
    m_anterior = texto;
    return Acceptable;
}

void MascaraMoeda::fixup(QString& texto) const
{
    int cursor = 0;
    if (validate(texto, cursor) == Invalid)
        texto = formatarCentavos(0);
}

QString MascaraMoeda::textoDoValor(double valor)
{
    return formatarCentavos(std::llround(std::fabs(valor) * 100.0));
}

double MascaraMoeda::valorDoTexto(const QString& texto)
{
    return static_cast<double>(somenteDigitos(texto).left(18).toLongLong()) / 100.0;
}
