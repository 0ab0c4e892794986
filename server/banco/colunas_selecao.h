#pragma once
// A query's columns named once. A route names its columns in an enum and lists each with its SQL
// here, in the enum's order (checked when compiled); the SELECT is written from the same list, so
// a row is read by name and a column added anywhere cannot shift another's index.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace norvak::servidor {

template <typename Coluna> struct ColunaSql {
    Coluna coluna;         // the name the row is read by
    const char* expressao; // what the SELECT lists
};

template <typename Coluna, std::size_t N> class ColunasSelecao {
public:
    consteval explicit ColunasSelecao(const ColunaSql<Coluna> (&colunas)[N])
    {
        for (std::size_t i = 0; i < N; ++i) {
            if (static_cast<std::size_t>(colunas[i].coluna) != i)
                throw "the columns must be listed in the order of their enum";
            expressoes_[i] = colunas[i].expressao;
        }
    }

    // "SELECT <the columns> <resto>"
    std::string selecao(std::string_view resto) const
    {
        std::string sql = "SELECT ";
        for (std::size_t i = 0; i < N; ++i) {
            if (i > 0)
                sql += ", ";
            sql += expressoes_[i];
        }
        sql += ' ';
        sql += resto;
        return sql;
    }

private:
    std::array<const char*, N> expressoes_{};
};

// nomearColunas<ColunaEstoque>({{ColunaEstoque::Material, "m.material"}, ...})
template <typename Coluna, std::size_t N>
consteval ColunasSelecao<Coluna, N> nomearColunas(const ColunaSql<Coluna> (&colunas)[N])
{
    return ColunasSelecao<Coluna, N>(colunas);
}

} // namespace norvak::servidor
