#pragma once
// Balances are kept as whole thousandths and money as whole cents, so that sums of many postings
// stay exact; the answers turn them back into JSON reals.
#include <cmath>
#include <cstdint>
#include <optional>

namespace norvak::servidor {

// Largest quantity one posting may carry; keeps every balance far from the int64 limits.
constexpr double quantidadeMaxima = 1e9;

inline std::optional<std::int64_t> paraMilesimos(double quantidade)
{
    if (!std::isfinite(quantidade) || std::fabs(quantidade) > quantidadeMaxima)
        return std::nullopt;
    return static_cast<std::int64_t>(std::llround(quantidade * 1000.0));
}

inline double deMilesimos(std::int64_t milesimos)
{
    return static_cast<double>(milesimos) / 1000.0;
}
inline double deCentavos(std::int64_t centavos)
{
    return static_cast<double>(centavos) / 100.0;
}

} // namespace norvak::servidor
