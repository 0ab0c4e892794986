#pragma once
// The metrics' own listener (--metricas): GET /metrics answers the process's figures in Prometheus's
// text format, over plain HTTP, apart from the clients' port (and its sessions and TLS).
#include "http/roteador.h"
#include "http/servidor_http.h"

#include <string>

namespace norvak::servidor {

class ServidorMetricas {
public:
    // Throws std::runtime_error when the address cannot be bound.
    ServidorMetricas(const std::string& endereco, int porta);
    int porta() const { return servidor_.porta(); }

private:
    static Roteador roteador();

    Roteador roteador_;
    ServidorHttp servidor_;
};

} // namespace norvak::servidor
