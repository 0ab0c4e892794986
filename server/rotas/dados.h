#pragma once
// What the routes read and write through: connections for reads, the one writer, the kept lists,
// the sessions and the logins' brake.
#include "banco/banco.h"
#include "banco/cache_listas.h"
#include "banco/gravador_em_grupo.h"

namespace norvak::servidor {

class Sessoes;
class FreioLogin;

struct Dados {
    PoolConexoes& pool;
    GravadorEmGrupo& gravador;
    CacheListas& listas;
    FreioLogin& freio;
    Sessoes* sessoes = nullptr; // none with --sem-sessao
};

} // namespace norvak::servidor
