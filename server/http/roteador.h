#pragma once
// The table of routes: which function answers a method and a path, and who may call it.
#include "http/requisicao.h"
#include "http/resposta.h"
#include "metricas/metricas.h"

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace norvak::servidor {

using Tratador = std::function<void(const Requisicao&, Resposta&)>;
// Fills the request's session, or throws ErroHttp (401) when it has none.
using Porteiro = std::function<SessaoDaRequisicao(const Requisicao&)>;

enum class Acesso {
    Sessao, // only with a session, when the router has a porteiro
    Livre,  // the login itself
};

class Roteador {
public:
    // A route's failures (exceptions) become JSON error answers.
    void get(const std::string& caminho, Tratador tratador, Acesso acesso = Acesso::Sessao);
    void put(const std::string& caminho, Tratador tratador, Acesso acesso = Acesso::Sessao);
    // Sessions on: every route but the free ones runs only after the porteiro let the request in.
    void exigirSessao(Porteiro porteiro) { porteiro_ = std::move(porteiro); }
    // Runs the route of the method and path; 404 for an unknown path, 405 for a wrong method,
    // 401 for a request without a session where one is needed. Every answer, error or not, is JSON,
    // but for a route that sets its own type. Each answer is counted in the process's metrics.
    Resposta atender(Requisicao& requisicao) const;

private:
    struct Rota {
        Tratador tratador;
        Acesso acesso;
        Metricas::Rota* metricas;
    };
    void adicionar(const std::string& metodo, const std::string& caminho, Tratador tratador, Acesso acesso);
    std::map<std::pair<std::string, std::string>, Rota> rotas_;
    Porteiro porteiro_;
};

} // namespace norvak::servidor
