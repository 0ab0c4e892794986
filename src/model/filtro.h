#pragma once
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// A filter for a list request, as the filter dialog builds it. Every field starts absent.
struct Filtro {
    std::optional<QString> campo;       // server field name (the dialog first writes the column's position)
    std::optional<QString> valor;       // the text the user typed, possibly empty
    std::optional<QString> dataInicial; // yyyy-MM-dd
    std::optional<QString> dataFinal;   // yyyy-MM-dd
    std::optional<QString> operador;    // "cont", "eq" or "between"; not written by toJson

    nlohmann::ordered_json toJson() const;

    bool operator==(const Filtro&) const = default;
};
