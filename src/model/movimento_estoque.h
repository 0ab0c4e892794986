#pragma once
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// A manual stock entry or exit, as the stock forms post it. The body keeps the stock record's keys:
// the balance fields the server does not need go out as null.
struct MovimentoEstoque {
    std::optional<qint64> material;
    QString operacaoMovto;
    double lanctoEstoque = 0;
    QString observacaoMovto;
    std::optional<QString> codusuario; // null when the session has no user code

    nlohmann::ordered_json toJson() const;
};
