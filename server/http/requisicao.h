#pragma once
// An HTTP request as the routes see it.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace norvak::servidor {

// The logged-in session a request came with.
struct SessaoDaRequisicao {
    std::int64_t usuario;
    std::string hash; // of its token, as the database keeps it
};

struct Requisicao {
    std::string metodo;
    std::string caminho; // path without the query
    std::string alvo;    // the request target as received, query included, not decoded
    std::string corpo;
    // Idempotency-Key as received (repeated headers joined by ", "); nothing when absent.
    std::optional<std::string> chaveIdempotencia;
    std::string autorizacao; // the Authorization header, empty when absent
    std::string endereco;    // the client's address
    // Set for every route but the login when sessions are on; empty with --sem-sessao.
    std::optional<SessaoDaRequisicao> sessao;
    // When its head arrived: the request's time in the metrics runs from here.
    std::chrono::steady_clock::time_point chegada = std::chrono::steady_clock::now();
};

} // namespace norvak::servidor
