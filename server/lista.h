#pragma once
// A list request: GET <caminho>?<parametro>=<filter expression>, answered with a JSON array.
#include "banco.h"
#include "filtro.h"
#include "resposta.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace norvak::servidor {

struct ConsultaLista {
  std::string selecao;           // "SELECT ... FROM ... WHERE <fixed condition with ?>"
  std::vector<ValorSql> valoresFixos;
  std::string_view ordem;        // "ORDER BY ..."
  std::span<const CampoFiltro> campos;
  std::function<Json(const Comando&)> linha; // one row as the client reads it
};

// A text column, or JSON null.
Json colunaTextoOuNulo(const Comando& comando, int coluna);

// The one row whose key (the only ? of sql) is chave, as the list shows it.
Json lerRegistro(Conexao& conexao, const std::string& sql, std::int64_t chave,
                 const std::function<Json(const Comando&)>& linha);

Json listar(Conexao& conexao, const ConsultaLista& consulta, std::string_view filtro);

void registrarLista(Roteador& roteador, PoolConexoes& pool, const std::string& caminho,
                    std::string parametroFiltro, ConsultaLista consulta);

} // namespace norvak::servidor
