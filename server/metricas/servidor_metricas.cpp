/*
 * Serves the process's metrics from a one-route table, rendering the text anew for each GET.
 */
#include "metricas/servidor_metricas.h"

#include "metricas/metricas.h"

#include <memory>

namespace norvak::servidor {

Roteador ServidorMetricas::roteador()
{
    Roteador roteador;
    roteador.get(
        "/metrics",
        [](const Requisicao&, Resposta& resposta) {
            resposta.tipo = "text/plain; version=0.0.4; charset=utf-8";
            resposta.corpo = std::make_shared<const std::string>(Metricas::doProcesso().exposicao());
        },
        Acesso::Livre);
    return roteador;
}

// roteador_ is declared before servidor_, so the route table is complete when the server receives
// it.
ServidorMetricas::ServidorMetricas(const std::string& endereco, int porta)
    : roteador_(roteador()), servidor_(roteador_, endereco, porta)
{
}

} // namespace norvak::servidor
