#pragma once
#include "model/arena_de_textos.h"
#include "model/valor_json.h"

#include <QDate>
#include <QString>
#include <cmath>
#include <optional>

// The reading rules that the records apply to the server's keys, one call per key in the
// record's order. The first rule that fails is kept and every later call gives nothing, so a
// record reads its keys top to bottom and the caller checks erro() once.
// The rules run for every value of lists of 100 000 records, so the common ones are inline.
// Texts are kept in the arena of the list they belong to.
class LeitorCampos {
public:
    LeitorCampos(std::span<const ValorJson> lidos, std::span<const std::string_view> nomes,
                 ArenaDeTextos& textos)
        : valores(lidos), chaves(nomes), arena(textos)
    {
    }

    // JSON integer; null or missing is absent.
    std::optional<qint64> inteiroOuAusente(size_t i)
    {
        const ValorJson* v = ler(i);
        if (!v || v->ausenteOuNulo())
            return std::nullopt;
        if (v->tipo == ValorJson::Tipo::Inteiro)
            return v->inteiro;
        falhar(i, "deve ser um número inteiro ou null");
        return std::nullopt;
    }

    // Any JSON number, required, as a real (zero gives 0.0).
    std::optional<double> realObrigatorio(size_t i)
    {
        const ValorJson* v = ler(i);
        if (!v)
            return std::nullopt;
        if (v->tipo == ValorJson::Tipo::Inteiro)
            return double(v->inteiro);
        if (v->tipo == ValorJson::Tipo::Real)
            return v->real == 0 ? 0.0 : v->real;
        falhar(i, "número obrigatório");
        return std::nullopt;
    }

    // Any JSON number, required, cut toward zero to a whole number.
    std::optional<qint64> inteiroTruncado(size_t i)
    {
        const ValorJson* v = ler(i);
        if (!v)
            return std::nullopt;
        if (v->tipo == ValorJson::Tipo::Inteiro)
            return v->inteiro;
        // 2^63 as a double: every real below it in size converts to a 64-bit whole number.
        constexpr double limite = 9223372036854775808.0;
        if (v->tipo == ValorJson::Tipo::Real && std::abs(v->real) < limite)
            return qint64(std::trunc(v->real));
        falhar(i, v->tipo == ValorJson::Tipo::Real ? "número fora do alcance de um inteiro"
                                                   : "número obrigatório");
        return std::nullopt;
    }

    // JSON string; null or missing is empty text.
    TextoNaArena textoOuVazio(size_t i)
    {
        if (!primeiroErro && valores[i].ausenteOuNulo())
            return arena.guardar({});
        return textoOuAusente(i);
    }

    // JSON string; null or missing is absent.
    TextoNaArena textoOuAusente(size_t i)
    {
        const ValorJson* v = ler(i);
        if (!v || v->ausenteOuNulo())
            return {};
        if (v->tipo == ValorJson::Tipo::Texto)
            return arena.guardar(v->texto);
        falhar(i, "deve ser um texto ou null");
        return {};
    }

    // Null or missing is absent; otherwise the first 10 characters of the value's text as
    // yyyy-MM-dd (absent when they are no such date); a shorter text fails.
    std::optional<QDate> dataOuAusente(size_t i);

    const std::optional<QString>& erro() const { return primeiroErro; }

private:
    const ValorJson* ler(size_t i) const { return primeiroErro ? nullptr : &valores[i]; }
    [[gnu::cold]] void falhar(size_t i, const char* regra);

    std::span<const ValorJson> valores;
    std::span<const std::string_view> chaves;
    ArenaDeTextos& arena;
    std::optional<QString> primeiroErro;
};
