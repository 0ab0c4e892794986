#pragma once
#include <QString>
#include <optional>
#include <string_view>
#include <vector>

// The order of a list's records by one sort value per record: the positions of the records in
// their new order. Stable, so records with equal values keep their relative order.
namespace OrdenacaoRegistros {
// Numbers compare numerically; an absent value comes before every number (ascending).
std::vector<int> porNumero(const std::vector<std::optional<double>>& valores, bool crescente);
// Texts compare by their UTF-16 code units, case-sensitively and without any locale rule:
// "Zebra" comes before "abacate", and accented letters after every unaccented one.
std::vector<int> porTexto(const std::vector<QString>& valores, bool crescente);
// The same order for texts in UTF-8, compared without converting them.
std::vector<int> porTextoUtf8(const std::vector<std::string_view>& valores, bool crescente);
// Whether `a` comes before `b` by their UTF-16 code units, both given in valid UTF-8.
bool menorComoUtf16(std::string_view a, std::string_view b);
} // namespace OrdenacaoRegistros
