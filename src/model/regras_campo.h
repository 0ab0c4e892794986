#pragma once
#include "model/arena_de_textos.h"
#include "model/valor_json.h"

#include <QDate>
#include <cmath>
#include <optional>

// The reading rules that the records apply to the server's keys, one per kind of field.
enum class RegraCampo {
    InteiroOuAusente,
    InteiroTruncado,
    RealObrigatorio,
    TextoOuVazio,
    TextoOuAusente,
    DataOuAusente
};

// Each rule, applied to a value as read (Ausente when the key is missing): fills `destino` and gives
// nullptr, or gives the text of the broken rule. The list decoder reads the common values straight
// into the record and comes here for every other case, so that these stay the one statement of what
// each rule accepts.
namespace RegrasCampo {
// JSON integer; null or missing is absent.
inline const char* inteiroOuAusente(const ValorJson& valor, std::optional<qint64>& destino)
{
    destino.reset();
    if (valor.ausenteOuNulo())
        return nullptr;
    if (valor.tipo != ValorJson::Tipo::Inteiro)
        return "deve ser um número inteiro ou null";
    destino = valor.inteiro;
    return nullptr;
}

// Any JSON number, required, cut toward zero to a whole number.
inline const char* inteiroTruncado(const ValorJson& valor, std::optional<qint64>& destino)
{
    destino.reset();
    if (valor.tipo == ValorJson::Tipo::Inteiro) {
        destino = valor.inteiro;
        return nullptr;
    }
    if (valor.tipo != ValorJson::Tipo::Real)
        return "número obrigatório";
    // 2^63 as a double: every real below it in size converts to a 64-bit whole number.
    constexpr double limite = 9223372036854775808.0;
    if (std::abs(valor.real) >= limite)
        return "número fora do alcance de um inteiro";
    destino = qint64(std::trunc(valor.real));
    return nullptr;
}

// Any JSON number, required, as a real (zero gives 0.0).
inline const char* realObrigatorio(const ValorJson& valor, std::optional<double>& destino)
{
    destino.reset();
    if (valor.tipo == ValorJson::Tipo::Inteiro)
        destino = double(valor.inteiro);
    else if (valor.tipo == ValorJson::Tipo::Real)
        destino = valor.real == 0 ? 0.0 : valor.real;
    else
        return "número obrigatório";
    return nullptr;
}

// JSON string into `arena`; null or missing is absent, or an empty text with `vazioSeAusente`.
const char* texto(const ValorJson& valor, bool vazioSeAusente, ArenaDeTextos& arena, TextoNaArena& destino);
// Null or missing is absent; otherwise the first 10 characters of the value's text as yyyy-MM-dd
// (absent when they are no such date); a shorter text fails.
const char* dataOuAusente(const ValorJson& valor, std::optional<QDate>& destino);

// `regra` applied to a field of the type it fills.
inline const char* aplicar(RegraCampo regra, const ValorJson& valor, ArenaDeTextos&,
                           std::optional<qint64>& destino)
{
    return regra == RegraCampo::InteiroTruncado ? inteiroTruncado(valor, destino)
                                                : inteiroOuAusente(valor, destino);
}
inline const char* aplicar(RegraCampo, const ValorJson& valor, ArenaDeTextos&, std::optional<double>& destino)
{
    return realObrigatorio(valor, destino);
}
inline const char* aplicar(RegraCampo regra, const ValorJson& valor, ArenaDeTextos& arena,
                           TextoNaArena& destino)
{
    return texto(valor, regra == RegraCampo::TextoOuVazio, arena, destino);
}
inline const char* aplicar(RegraCampo, const ValorJson& valor, ArenaDeTextos&, std::optional<QDate>& destino)
{
    return dataOuAusente(valor, destino);
}
} // namespace RegrasCampo
