#pragma once
// An HTTP request as the routes see it.
#include <optional>
#include <string>

namespace norvak::servidor {

struct Requisicao {
    std::string metodo;
    std::string caminho; // path without the query
    std::string alvo;    // the request target as received, query included, not decoded
    std::string corpo;
    // Idempotency-Key as received (repeated headers joined by ", "); nothing when absent.
    std::optional<std::string> chaveIdempotencia;
};

} // namespace norvak::servidor
