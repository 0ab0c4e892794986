#pragma once
// Tables of the reference ERP server.
#include "banco/banco.h"

namespace norvak::servidor {

// Creates the tables in a new database, or brings those of an older server up to date, inside the
// caller's transaction. Returns false when the database already had tables.
bool criarEsquemaSeNovo(Conexao& conexao);

} // namespace norvak::servidor
