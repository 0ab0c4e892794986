#include "page/lista/ordenacao_registros.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <numeric>

namespace {
// Sorting positions rather than the records moves ints, whatever the size of a record.
template <typename Valor, typename Menor>
std::vector<int> ordenar(const std::vector<Valor>& valores, bool crescente, Menor menor)
{
    std::vector<int> ordem(valores.size());
    std::iota(ordem.begin(), ordem.end(), 0);
    if (crescente)
        std::stable_sort(ordem.begin(), ordem.end(),
                         [&](int a, int b) { return menor(valores[a], valores[b]); });
    else
        std::stable_sort(ordem.begin(), ordem.end(),
                         [&](int a, int b) { return menor(valores[b], valores[a]); });
    return ordem;
}

// The position of the first byte where the two differ, or `tamanho`; eight bytes at a time, since
// the descriptions of a list often share long beginnings.
size_t primeiraDiferenca(const char* a, const char* b, size_t tamanho)
{
    size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= tamanho; i += 8) {
            std::uint64_t x = 0;
            std::uint64_t y = 0;
            std::memcpy(&x, a + i, 8);
            std::memcpy(&y, b + i, 8);
            if (x != y)
                return i + size_t(std::countr_zero(x ^ y) / 8);
        }
    }
    while (i < tamanho && a[i] == b[i])
        ++i;
    return i;
}
} // namespace

std::vector<int> OrdenacaoRegistros::porNumero(const std::vector<std::optional<double>>& valores,
                                               bool crescente)
{
    return ordenar(valores, crescente, [](const std::optional<double>& a, const std::optional<double>& b) {
        return a < b; // std::nullopt before any value
    });
}

std::vector<int> OrdenacaoRegistros::porTexto(const std::vector<QString>& valores, bool crescente)
{
    return ordenar(valores, crescente, [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
}

// UTF-8 bytes compare in code point order, UTF-16 code units almost so: a character above U+FFFF is
// a surrogate pair (0xD800–0xDFFF), which comes before U+E000–U+FFFF in UTF-16 and after them by
// code point. The first differing byte tells which case it is: the two texts agree up to it, so it
// opens a character in both or continues characters of the same lead byte; a lead byte of four
// (0xF0–0xF4) against one of U+E000–U+FFFF (0xEE, 0xEF) is the one case that turns around.
bool OrdenacaoRegistros::menorComoUtf16(std::string_view a, std::string_view b)
{
    const size_t comum = std::min(a.size(), b.size());
    const size_t i = primeiraDiferenca(a.data(), b.data(), comum);
    if (i == comum)
        return a.size() < b.size();
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    const auto acimaDoBmp = [](unsigned char c) { return c >= 0xF0; };
    const auto finalDoBmp = [](unsigned char c) { return c == 0xEE || c == 0xEF; };
    if (acimaDoBmp(x) && finalDoBmp(y))
        return true;
    if (finalDoBmp(x) && acimaDoBmp(y))
        return false;
    return x < y;
}

std::vector<int> OrdenacaoRegistros::porTextoUtf8(const std::vector<std::string_view>& valores,
                                                  bool crescente)
{
    return ordenar(valores, crescente, menorComoUtf16);
}
