#pragma once
#include "model/arena_de_textos.h"
#include "model/opcional.h"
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
inline constexpr const char* foraDoAlcance = "número fora do alcance de um inteiro";
inline constexpr const char* foraDoReal = "número fora do alcance de um real";

// A whole number into its field. The smallest 64-bit integer marks an absent field (see AusenciaDe),
// so it is out of reach, as its positive counterpart is.
inline const char* inteiroNoAlcance(qint64 inteiro, Opcional<qint64>& destino)
{
    if (AusenciaDe<qint64>::ausente(inteiro)) [[unlikely]] {
        destino.reset();
        return foraDoAlcance;
    }
    destino = inteiro;
    return nullptr;
}

// JSON integer; null or missing is absent.
inline const char* inteiroOuAusente(const ValorJson& valor, Opcional<qint64>& destino)
{
    destino.reset();
    if (valor.ausenteOuNulo())
        return nullptr;
    if (valor.tipo != ValorJson::Tipo::Inteiro)
        return "deve ser um número inteiro ou null";
    return inteiroNoAlcance(valor.inteiro, destino);
}

// Any JSON number, required, cut toward zero to a whole number.
inline const char* inteiroTruncado(const ValorJson& valor, Opcional<qint64>& destino)
{
    destino.reset();
    if (valor.tipo == ValorJson::Tipo::Inteiro)
        return inteiroNoAlcance(valor.inteiro, destino);
    if (valor.tipo != ValorJson::Tipo::Real)
        return "número obrigatório";
    // 2^63 as a double: every real below it in size converts to a 64-bit whole number.
    constexpr double limite = 9223372036854775808.0;
    if (std::abs(valor.real) >= limite)
        return foraDoAlcance;
    destino = qint64(std::trunc(valor.real));
    return nullptr;
}

// Any JSON number, required, as a real (zero gives 0.0); one beyond a double is out of reach.
inline const char* realObrigatorio(const ValorJson& valor, Opcional<double>& destino)
{
    destino.reset();
    if (valor.tipo == ValorJson::Tipo::Inteiro)
        destino = double(valor.inteiro);
    else if (valor.tipo != ValorJson::Tipo::Real)
        return "número obrigatório";
    else if (!std::isfinite(valor.real))
        return foraDoReal;
    else
        destino = valor.real == 0 ? 0.0 : valor.real;
    return nullptr;
}

// JSON string into `arena`; null or missing is absent, or an empty text with `vazioSeAusente`.
const char* texto(const ValorJson& valor, bool vazioSeAusente, ArenaDeTextos& arena, TextoNaArena& destino);
// Null or missing is absent; otherwise the first 10 characters of the value's text as yyyy-MM-dd
// (absent when they are no such date); a shorter text fails.
const char* dataOuAusente(const ValorJson& valor, Opcional<QDate>& destino);

// `regra` applied to a field of the type it fills.
inline const char* aplicar(RegraCampo regra, const ValorJson& valor, ArenaDeTextos&,
                           Opcional<qint64>& destino)
{
    return regra == RegraCampo::InteiroTruncado ? inteiroTruncado(valor, destino)
                                                : inteiroOuAusente(valor, destino);
}
inline const char* aplicar(RegraCampo, const ValorJson& valor, ArenaDeTextos&, Opcional<double>& destino)
{
    return realObrigatorio(valor, destino);
}
inline const char* aplicar(RegraCampo regra, const ValorJson& valor, ArenaDeTextos& arena,
                           TextoNaArena& destino)
{
    return texto(valor, regra == RegraCampo::TextoOuVazio, arena, destino);
}
inline const char* aplicar(RegraCampo, const ValorJson& valor, ArenaDeTextos&, Opcional<QDate>& destino)
{
    return dataOuAusente(valor, destino);
}
} // namespace RegrasCampo
