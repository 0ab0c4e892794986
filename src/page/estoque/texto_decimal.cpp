/*
 * Turns a double into text along three paths: fixed words for NaN and the infinities, exponent
 * form for extreme magnitudes, fixed notation for the rest. No precision is passed to
 * std::to_chars, which is what makes it write the shortest digits that read back to the same
 * value.
 */
#include "page/estoque/texto_decimal.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {
QString emTexto(double valor, std::chars_format formato)
{
    std::array<char, 64> buffer{};
    const auto fim = std::to_chars(buffer.data(), buffer.data() + buffer.size(), valor, formato).ptr;
    return QString::fromLatin1(buffer.data(), fim - buffer.data());
}
} // namespace

QString textoDecimal(double valor)
{
    if (std::isnan(valor))
        return QStringLiteral("NaN");
    if (std::isinf(valor))
        return valor > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    const double tamanho = std::fabs(valor);
    // Zero would pass the test for being below 1e-6, so it is excluded here and ends as "0.0".
    if (tamanho != 0 && (tamanho >= 1e21 || tamanho < 1e-6)) {
        // "1.5e-07" becomes "1.5e-7".
        QString texto = emTexto(valor, std::chars_format::scientific);
        const qsizetype e = texto.indexOf(u'e');
        // Starts after the "e" and the sign; the loop's bound keeps the last digit of the
        // exponent.
        qsizetype digito = e + 2;
        while (digito < texto.size() - 1 && texto[digito] == u'0')
            texto.remove(digito, 1);
        return texto;
    }
    QString texto = emTexto(valor, std::chars_format::fixed);
    if (!texto.contains(u'.'))
        texto += QStringLiteral(".0");
    return texto;
}
