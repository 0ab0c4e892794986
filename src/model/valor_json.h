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

// Reads one value, checking it whole (objects and arrays are walked to the end and marked Composto).
// Integers that do not fit in 64 bits are reals, as JSON readers that tell the two apart give them.
simdjson::error_code lerValorJson(simdjson::ondemand::value valor, ValorJson& destino);

// Walks an object once: the value of each key of `chaves` lands at the same position of `valores`
// (the last one wins when a key repeats); other keys are read and checked, then dropped.
simdjson::error_code lerObjetoJson(simdjson::ondemand::object objeto, std::span<const std::string_view> chaves,
                                   std::span<ValorJson> valores);
