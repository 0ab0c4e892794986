#pragma once
// An HTTP request as the routes see it.
#include <string>

namespace norvak::servidor {

struct Requisicao {
    std::string metodo;
    std::string caminho; // path without the query
    std::string alvo;    // the request target as received, query included, not decoded
    std::string corpo;
};

} // namespace norvak::servidor
