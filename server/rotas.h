#pragma once
// The requests of the client, each registered under /se1 by its own file.
#include "banco.h"
#include "cache_listas.h"
#include "gravador_em_grupo.h"
#include "http.h"

namespace norvak::servidor {

constexpr const char* prefixoRotas = "/se1";

// What the routes read and write through: connections for reads, the one writer, the kept lists.
struct Dados {
    PoolConexoes& pool;
    GravadorEmGrupo& gravador;
    CacheListas& listas;
};

void registrarLogin(Roteador& roteador, Dados& dados);
void registrarEstoque(Roteador& roteador, Dados& dados);
void registrarProducao(Roteador& roteador, Dados& dados);
void registrarDespacho(Roteador& roteador, Dados& dados);
void registrarDashboard(Roteador& roteador, Dados& dados);

} // namespace norvak::servidor
