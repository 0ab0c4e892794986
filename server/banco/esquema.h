#pragma once
// Tables of the reference ERP server.
#include "banco/banco.h"

namespace norvak::servidor {

// Creates the tables in a new database, inside the caller's transaction. Returns false when
// the database already had them (then nothing is touched).
bool criarEsquemaSeNovo(Conexao& conexao);

} // namespace norvak::servidor
