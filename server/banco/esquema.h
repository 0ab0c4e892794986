#pragma once
// Tables of the reference ERP server.
#include "banco/banco.h"

namespace norvak::servidor {

// Creates the tables in a new database, or brings an older one up to this server's version, inside
// the caller's transaction. Returns true only for a new database.
bool criarEsquemaSeNovo(Conexao& conexao);

} // namespace norvak::servidor
