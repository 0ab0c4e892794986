#include "model/textos_repetidos.h"

#include <cstring>

QString TextosRepetidos::obter(std::string_view utf8)
{
    if (utf8.size() > tamanhoMaximo)
        return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    std::uint64_t chave = 0;
    std::memcpy(&chave, utf8.data(), utf8.size());
    // Fibonacci hashing of the bytes and the length picks one of the 64 places.
    const size_t lugar = size_t(((chave ^ utf8.size()) * 0x9E3779B97F4A7C15ull) >> 58);
    Entrada& entrada = entradas[lugar];
    if (entrada.tamanho != utf8.size() || entrada.chave != chave)
        entrada = {chave, utf8.size(), QString::fromUtf8(utf8.data(), qsizetype(utf8.size()))};
    return entrada.texto;
}
