#pragma once
// What the routes read and write through: connections for reads, the one writer, the kept lists.
#include "banco/banco.h"
#include "banco/cache_listas.h"
#include "banco/gravador_em_grupo.h"

namespace norvak::servidor {

struct Dados {
    PoolConexoes& pool;
    GravadorEmGrupo& gravador;
    CacheListas& listas;
};

} // namespace norvak::servidor
