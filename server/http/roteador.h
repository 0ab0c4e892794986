#pragma once
// The table of routes: which function answers a method and a path.
#include "http/requisicao.h"
#include "http/resposta.h"

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace norvak::servidor {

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
