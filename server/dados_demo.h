#pragma once
// Demo data: the five demo users and some hundreds of rows of each kind, with Portuguese texts.
#include "banco/banco.h"

namespace norvak::servidor {

// Fills a database whose tables were just created, inside the caller's transaction.
// extras: further finished-product materials (100000 for the stock list benchmark).
void criarDadosDemo(Conexao& conexao, long extras = 0);

} // namespace norvak::servidor
