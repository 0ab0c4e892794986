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

void adicionarRotasLogin(Roteador& roteador, Dados& dados);
void adicionarRotasEstoque(Roteador& roteador, Dados& dados);
void adicionarRotasProducao(Roteador& roteador, Dados& dados);
void adicionarRotasDespacho(Roteador& roteador, Dados& dados);
void adicionarRotasDashboard(Roteador& roteador, Dados& dados);

} // namespace norvak::servidor
