/*
 * Turns a parsed JSON value into a text or date field, clearing the field first so that a failure
 * leaves it absent. A nullptr return can still mean an absent date.
 */
#include "model/regras_campo.h"

#include "model/texto_do_servidor.h"

using Tipo = ValorJson::Tipo;

namespace {
// Exactly four digits, dash, two digits, dash, two digits, forming a day of the calendar.
std::optional<QDate> dataIso(QStringView texto)
{
    for (qsizetype i = 0; i < 10; ++i) {
        const QChar c = texto[i];
        const bool traco = i == 4 || i == 7;
        if (traco ? c != u'-' : c < u'0' || c > u'9')
            return std::nullopt;
    }
    const QDate data(texto.left(4).toInt(), texto.mid(5, 2).toInt(), texto.mid(8, 2).toInt());
    // Digits in the right places may still name no day: 2023-02-30 ends here as absent, not as an
    // error.
    return data.isValid() ? std::optional(data) : std::nullopt;
}
} // namespace

namespace RegrasCampo {
const char* texto(const ValorJson& valor, bool vazioSeAusente, ArenaDeTextos& arena, TextoNaArena& destino)
{
    destino = {};
    if (valor.ausenteOuNulo()) {
        if (vazioSeAusente)
            destino = arena.guardar({});
        return nullptr;
    }
    if (valor.tipo != Tipo::Texto)
        return "deve ser um texto ou null";
    destino = arena.guardar(valor.texto);
    return nullptr;
}

const char* dataOuAusente(const ValorJson& valor, Opcional<QDate>& destino)
{
    destino.reset();
    if (valor.ausenteOuNulo())
        return nullptr;
    // Numbers and booleans pass, since their token is in `texto`: 20240131 then fails below with 8
    // characters.
    if (valor.tipo == Tipo::Composto)
        return "deve ser uma data ou null";
    const QString escrito = textoDoServidor(valor.texto);
    if (escrito.size() < 10)
        return "data com menos de 10 caracteres";
    // A time after the date is ignored: 2024-01-31T10:00 gives 2024-01-31.
    destino = dataIso(QStringView(escrito).left(10));
    return nullptr;
}
} // namespace RegrasCampo
