/*
 * Computes sort orders without touching the records: each result lists old positions in their new
 * order, for the caller to rearrange by.
 */
#include "page/base/ordenacao_registros.h"

#include <algorithm>
#include <numeric>

namespace {
// Sorting positions rather than the records moves ints, whatever the size of a record.
template <typename Valor, typename Menor>
std::vector<int> ordenar(const std::vector<Valor>& valores, bool crescente, Menor menor)
{
    std::vector<int> ordem(valores.size());
    std::iota(ordem.begin(), ordem.end(), 0);
    // Descending swaps the arguments instead of reversing the result, so equal values keep their
    // order both ways: 5, 7, 5 gives 0, 2, 1 ascending and 1, 0, 2 descending.
    if (crescente)
        std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) { return menor(valores[a], valores[b]); });
    else
        std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) { return menor(valores[b], valores[a]); });
    return ordem;
}
} // namespace

std::vector<int> OrdenacaoRegistros::porNumero(const std::vector<std::optional<double>>& valores, bool crescente)
{
    return ordenar(valores, crescente, [](const std::optional<double>& a, const std::optional<double>& b) {
        // Descending therefore puts the absent values last.
        return a < b; // std::nullopt before any value
    });
}

std::vector<int> OrdenacaoRegistros::porTexto(const std::vector<QString>& valores, bool crescente)
{
    return ordenar(valores, crescente, [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
}
