#pragma once
// The requests of the client, each registered under /se1 by its own file.
#include "banco.h"
#include "gravador_em_grupo.h"
#include "http.h"

namespace norvak::servidor {

constexpr const char* prefixoRotas = "/se1";

void registrarLogin(Roteador& roteador, PoolConexoes& pool);
void registrarEstoque(Roteador& roteador, PoolConexoes& pool, GravadorEmGrupo& gravador);
void registrarProducao(Roteador& roteador, PoolConexoes& pool, GravadorEmGrupo& gravador);
void registrarDespacho(Roteador& roteador, PoolConexoes& pool, GravadorEmGrupo& gravador);
void registrarDashboard(Roteador& roteador, PoolConexoes& pool);

} // namespace norvak::servidor
