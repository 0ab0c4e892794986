/*
 * Holds the date rule of the field reader and the recording of a failed rule, which silences the
 * later reads.
 */
#include "model/leitor_campos.h"

#include "model/texto_do_servidor.h"

using Tipo = ValorJson::Tipo;

namespace {
// Exactly four digits, dash, two digits, dash, two digits, forming a day of the calendar.
std::optional<QDate> dataIso(QStringView texto)
{
    // Reads ten characters unchecked, so the caller must pass at least that many.
    for (qsizetype i = 0; i < 10; ++i) {
        const QChar c = texto[i];
        const bool traco = i == 4 || i == 7;
        if (traco ? c != u'-' : c < u'0' || c > u'9')
            return std::nullopt;
    }
    // The shape alone is not enough: 2023-02-30 passes the loop but is no calendar day, so it
    // gives absent.
    const QDate data(texto.left(4).toInt(), texto.mid(5, 2).toInt(), texto.mid(8, 2).toInt());
    return data.isValid() ? std::optional(data) : std::nullopt;
}
} // namespace

void LeitorCampos::falhar(size_t i, const char* regra)
{
    // Overwrites any earlier error; the first one survives because ler() gives null once it is
    // set.
    primeiroErro = u"campo %1: %2"_qs.arg(QLatin1StringView(chaves[i].data(), chaves[i].size()),
                                          QString::fromUtf8(regra));
}

std::optional<QDate> LeitorCampos::dataOuAusente(size_t i)
{
    const ValorJson* v = ler(i);
    if (!v || v->ausenteOuNulo())
        return std::nullopt;
    if (v->tipo == Tipo::Composto) {
        falhar(i, "deve ser uma data ou null");
        return std::nullopt;
    }
    const QString escrito = textoDoServidor(v->texto);
    if (escrito.size() < 10) {
        falhar(i, "data com menos de 10 caracteres");
        return std::nullopt;
    }
    // Drops any time part: 2024-05-03T00:00:00 is read as 2024-05-03.
    return dataIso(QStringView(escrito).left(10));
}
