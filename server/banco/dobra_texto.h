#pragma once
// Text folding for the "contains" filter: lower case and Latin letters without accents,
// so "acao" finds "AÇÃO". Also the UTF-8 check for text that arrives in a URL.
#include <string>
#include <string_view>

struct sqlite3;

namespace norvak::servidor {

std::string dobrarTexto(std::string_view texto);
bool utf8Valido(std::string_view texto);
// Makes dobra(x) available in SQL on this SQLite connection.
bool criarFuncaoDobra(sqlite3* db);
// The same folding as a PostgreSQL function dobra(text), for the schema: a translate() over the
// characters this folding changes, so that both stores filter alike.
std::string funcaoDobraPostgres();

} // namespace norvak::servidor
