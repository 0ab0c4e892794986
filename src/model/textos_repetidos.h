#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <string_view>

// While a list is read, short texts that repeat from record to record (units, statuses, empty
// codes) are converted once and then shared by the records (QString's implicit sharing): fewer
// allocations while reading, less memory while the list is held.
class TextosRepetidos {
public:
    QString obter(std::string_view utf8);

private:
    static constexpr size_t tamanhoMaximo = 8; // the bytes of a text fit in the key
    struct Entrada {
        std::uint64_t chave = 0;
        size_t tamanho = tamanhoMaximo + 1; // no text yet
        QString texto;
    };
    std::array<Entrada, 64> entradas;
};
