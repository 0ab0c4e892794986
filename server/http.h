#pragma once
// The HTTP request and answer as the routes see them, and the table of routes.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace norvak::servidor {

constexpr const char* tipoJson = "application/json; charset=utf-8";

struct Requisicao {
    std::string metodo;
    std::string caminho; // path without the query
    std::string alvo;    // the request target as received, query included, not decoded
    std::string corpo;
};

struct Resposta {
    int status = 200;
    // Shared, so that a list answer kept in memory goes out to many clients without a copy.
    std::shared_ptr<const std::string> corpo;
    std::string tipo = tipoJson;
};

using Tratador = std::function<void(const Requisicao&, Resposta&)>;

class Roteador {
public:
    // A route's failures (exceptions) become JSON error answers.
    void get(const std::string& caminho, Tratador tratador);
    void put(const std::string& caminho, Tratador tratador);
    // Runs the route of the method and path; 404 for an unknown path, 405 for a wrong method.
    // Every answer, error or not, is JSON.
    Resposta atender(const Requisicao& requisicao) const;

private:
    std::map<std::pair<std::string, std::string>, Tratador> rotas_;
};

} // namespace norvak::servidor
