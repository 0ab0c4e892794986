#pragma once
// The requests of the client, each registered under /se1 by its own file.
#include "http/roteador.h"
#include "rotas/dados.h"

namespace norvak::servidor {

constexpr const char* prefixoRotas = "/se1";

void adicionarRotasLogin(Roteador& roteador, Dados& dados);
void adicionarRotasEstoque(Roteador& roteador, Dados& dados);
void adicionarRotasProducao(Roteador& roteador, Dados& dados);
void adicionarRotasDespacho(Roteador& roteador, Dados& dados);
void adicionarRotasDashboard(Roteador& roteador, Dados& dados);

} // namespace norvak::servidor
