#pragma once
#include <QtGlobal>
#include <cstdint>
#include <cstring>
#include <simdjson.h>
#include <span>
#include <string_view>

// One value of a JSON object, as read once from the parser, for the records' reading rules.
// Texts are views into the parser's buffers: valid until the parser reads the next document.
struct ValorJson {
    enum class Tipo : quint8 { Ausente, Nulo, Inteiro, Real, Texto, Logico, Composto };
    Tipo tipo = Tipo::Ausente;
    qint64 inteiro = 0;     // when Inteiro
    double real = 0;        // when Real
    std::string_view texto; // Texto: the decoded string; Inteiro, Real, Logico: the token as written

    bool ausenteOuNulo() const { return tipo == Tipo::Ausente || tipo == Tipo::Nulo; }
};

// The deepest nesting an answer may have (the document itself is level 1). Real answers have two
// or three levels; a deeper one is refused as unreadable (simdjson::DEPTH_ERROR), so that no answer
// can make the walk of its values grow without bound.
inline constexpr int profundidadeMaximaJson = 64;

// simdjson's own reading of a real is exact up to 19 significant digits; a number written in at most
// 19 characters cannot hold more. Longer ones are read again from their text.
inline constexpr size_t maiorRealDecodificadoExato = 19;

// Checks one value that nobody reads, lying at nesting level `profundidade`, as JSON: objects and
// arrays are walked to their end (with no call per level), numbers are checked by their text and
// never converted, so one too large for a double is fine there.
simdjson::error_code conferirValorJson(simdjson::ondemand::value valor, int profundidade);

// Reads one value that a reader wants, lying at nesting level `profundidade`: scalars land in `destino`
// (numbers converted exactly; integers that do not fit in 64 bits are reals, as JSON readers that tell
// the two apart give them; a real beyond a double is its infinity, valid JSON that the readers' rules
// refuse), composite values are checked and marked Composto.
simdjson::error_code lerValorJson(simdjson::ondemand::value valor, ValorJson& destino, int profundidade);

namespace ValorJsonDetalhe {
// The four blanks JSON allows between tokens.
constexpr bool brancoJson(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

inline std::string_view semEspacoFinal(std::string_view token)
{
    while (!token.empty() && brancoJson(token.back()))
        token.remove_suffix(1);
    return token;
}

// The key as written, when it holds no escape; otherwise it is compared after unescaping.
// Eight bytes at a time: keys are short, and a call to memcmp per key cost more than the compare.
[[gnu::always_inline]] inline bool chaveIgual(const char* bruta, std::string_view chave)
{
    size_t i = 0;
    for (; i + 8 <= chave.size(); i += 8) {
        std::uint64_t lida = 0;
        std::uint64_t esperada = 0;
        std::memcpy(&lida, bruta + i, 8);
        std::memcpy(&esperada, chave.data() + i, 8);
        if (lida != esperada)
            return false;
    }
    for (; i < chave.size(); ++i)
        if (bruta[i] != chave[i])
            return false;
    return bruta[chave.size()] == '"';
}

// The position of the field's key in `chaves` (chaves.size() when it is none of them), looked for
// among all of them, by its text as written and then unescaped (which also checks its escapes).
simdjson::error_code procurarChave(simdjson::ondemand::field& campo, std::span<const std::string_view> chaves,
                                   size_t& achada);
// Whether `n` bytes from `p` hold a backslash, eight at a time: texts are short, and a call to memchr
// for each cost more than the search.
[[gnu::always_inline]] inline bool temBarraInvertida(const char* p, size_t n)
{
    constexpr std::uint64_t uns = 0x0101010101010101;
    constexpr std::uint64_t altos = 0x8080808080808080;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t bloco = 0;
        std::memcpy(&bloco, p + i, 8);
        const std::uint64_t x = bloco ^ (uns * '\\');
        if ((x - uns) & ~x & altos)
            return true;
    }
    for (; i < n; ++i)
        if (p[i] == '\\')
            return true;
    return false;
}
} // namespace ValorJsonDetalhe

// A text value that a reader wants: without escapes it is taken as it lies in the answer (its UTF-8
// and its characters were checked with the whole document), sparing the copy into the parser's buffer
// of unescaped texts; only a text with escapes goes through that buffer, which also checks them.
// Valid until the parser reads the next document. INCORRECT_TYPE, with nothing consumed, when the
// value is no text.
[[gnu::always_inline]] inline simdjson::error_code lerTextoJson(simdjson::ondemand::value valor,
                                                                std::string_view& destino)
{
    const std::string_view bruto = ValorJsonDetalhe::semEspacoFinal(valor.raw_json_token());
    if (bruto.size() >= 2 && bruto.front() == '"' && bruto.back() == '"' &&
        !ValorJsonDetalhe::temBarraInvertida(bruto.data() + 1, bruto.size() - 2)) {
        // Taken as a raw string, the value is consumed like any other: what follows it is checked.
        simdjson::ondemand::raw_json_string cru;
        if (auto erro = valor.get_raw_json_string().get(cru))
            return erro;
        destino = std::string_view(bruto.data() + 1, bruto.size() - 2);
        return simdjson::SUCCESS;
    }
    return valor.get_string().get(destino);
}

// Walks an object whose values lie at level `profundidade`, calling `lerChave(posicao, valor)` for the
// value of each key of `chaves` (again when a key repeats); the values of other keys are checked as
// conferirValorJson does, then dropped. Servers write the keys in the same order in every object, so
// the key after the last one found is tried first.
template <typename LerChave>
simdjson::error_code percorrerObjetoJson(simdjson::ondemand::object objeto,
                                         std::span<const std::string_view> chaves, int profundidade,
                                         LerChave&& lerChave)
{
    size_t proxima = 0;
    for (auto campo : objeto) {
        // The field is used where it lies: taking it out with get() copied it through memory in a way
        // that stalled the processor on every key.
        if (auto erro = campo.error())
            return erro;
        size_t achada = proxima;
        if (proxima >= chaves.size() ||
            !ValorJsonDetalhe::chaveIgual(campo.value_unsafe().key().raw(), chaves[proxima]))
            if (auto erro = ValorJsonDetalhe::procurarChave(campo.value_unsafe(), chaves, achada))
                return erro;
        if (achada == chaves.size()) {
            if (auto erro = conferirValorJson(campo.value_unsafe().value(), profundidade))
                return erro;
            continue;
        }
        if (auto erro = lerChave(achada, campo.value_unsafe().value()))
            return erro;
        proxima = achada + 1;
    }
    return simdjson::SUCCESS;
}

// percorrerObjetoJson with each wanted key's value read into the same position of `valores` (the last
// one wins when a key repeats).
simdjson::error_code lerObjetoJson(simdjson::ondemand::object objeto,
                                   std::span<const std::string_view> chaves, std::span<ValorJson> valores,
                                   int profundidade);
