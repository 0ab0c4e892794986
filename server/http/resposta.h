#pragma once
// An HTTP answer as the routes write it.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace norvak::servidor {

constexpr const char* tipoJson = "application/json; charset=utf-8";

struct Resposta {
    int status = 200;
    // Shared, so that a list answer kept in memory goes out to many clients without a copy.
    std::shared_ptr<const std::string> corpo;
    // Or a body in pieces sent one after the other (a kept list), when set.
    std::shared_ptr<const std::vector<std::string_view>> pedacos;
    std::string tipo = tipoJson;
    std::vector<std::pair<std::string, std::string>> cabecalhos; // beyond Content-Type
    // A posting answered with the kept answer of its Idempotency-Key: nothing booked this time.
    bool repetida = false;
};

} // namespace norvak::servidor
