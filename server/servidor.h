#pragma once
// The reference server: its routes, and the run until SIGINT or SIGTERM.
#include "banco/banco.h"
#include "http/roteador.h"
#include "opcoes.h"
#include "rotas/rotas.h"

namespace norvak::servidor {

// Every request of the client, under /se1.
void configurarRotas(Roteador& roteador, Dados& dados);

// Listens, prints the line with the address and the database, and serves until a stop signal.
// Returns the process exit status.
int servir(const Opcoes& opcoes, PoolConexoes& pool);

} // namespace norvak::servidor
