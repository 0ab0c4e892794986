#pragma once
// The lists' filter expression "?filter=CAMPO||$op||valor" turned into a SQL condition whose
// field comes from a fixed list per endpoint and whose values are bound parameters.
#include "banco/banco.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace norvak::servidor {

enum class TipoCampo { Inteiro, Real, Texto, Data };

// A field that a list accepts in a filter: its name in the protocol, the SQL expression behind it
// (written by us, never taken from the request) and how its values are read.
struct CampoFiltro {
    std::string_view nome;
    std::string_view expressao;
    TipoCampo tipo;
};

struct ExpressaoFiltro {
    std::string campo;
    std::string operador; // cont, eq or between
    std::string valor;
};

// Reads the expression; an empty text is no filter. A text that does not follow the grammar is a 400.
std::optional<ExpressaoFiltro> lerExpressaoFiltro(std::string_view texto);

struct CondicaoSql {
    std::string sql; // empty when there is no filter; otherwise "(...)" with ? parameters
    std::vector<ValorSql> valores;
};

// Condition for the expression over the fields accepted; unknown field or operator, or a value
// that does not suit the field, is a 400.
CondicaoSql montarCondicao(std::string_view texto, std::span<const CampoFiltro> campos);

} // namespace norvak::servidor
