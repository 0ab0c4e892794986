#pragma once
#include <QtGlobal>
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

// Checks one value that nobody reads, lying at nesting level `profundidade`, as JSON: objects and
// arrays are walked to their end (with no call per level), numbers are checked by their text and
// never converted, so one too large for a double is fine there.
simdjson::error_code conferirValorJson(simdjson::ondemand::value valor, int profundidade);

// Walks an object whose values lie at level `profundidade`: the value of each key of `chaves` lands
// at the same position of `valores` (the last one wins when a key repeats; composite values are
// checked and marked Composto); other keys are checked as conferirValorJson does, then dropped.
// Integers that do not fit in 64 bits are reals, as JSON readers that tell the two apart give them.
simdjson::error_code lerObjetoJson(simdjson::ondemand::object objeto,
                                   std::span<const std::string_view> chaves, std::span<ValorJson> valores,
                                   int profundidade);
