#pragma once
// What each module right lets its user do on the server: the one table that every list, figure and
// posting consults before it reads or books anything.
#include "http/requisicao.h"
#include "rotas/dados.h"
#include "rotas/usuarios.h"

namespace norvak::servidor {

// What a request reaches: one of the lists (with the postings on its rows), or the dashboard.
enum class Area { ProdutoAcabado, Almoxarifado, Producao, Expedicao, Dashboard };
enum class Acao { Ler, Lancar };

// A right is held when its code begins with "1"; the stock code, read whole as the stock menu reads it,
// then says which of the two stock lists its user reads and posts on.
bool permite(const Usuario& usuario, Area area, Acao acao);
// A 403 with a sentence that says what the user may not do.
void exigirPermissao(const Usuario& usuario, Area area, Acao acao);
// Before a list or a figure is read: with sessions, the session's user must be allowed to read it (403
// otherwise). Without sessions a read names no user, and is served as it always was.
void exigirLeitura(Dados& dados, const Requisicao& requisicao, Area area);

} // namespace norvak::servidor
