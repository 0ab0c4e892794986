#pragma once
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// An entry, exit or loss of a material in production, as the production form posts it. The body
// keeps the production record's keys: the fields the server does not need go out as null.
struct MovimentoProducao {
    std::optional<qint64> material;
    QString operacaoProducao;
    double lanctoProducao = 0;
    QString observacaoProducao;
    std::optional<QString> codusuario; // null when the session has no user code

    nlohmann::ordered_json toJson() const;
};
