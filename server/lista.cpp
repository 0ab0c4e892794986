/*
 * Turns a ConsultaLista into a GET route. For each request the handler set by registrarLista reads
 * the filter and borrows a connection, then listar joins the filter's condition to the fixed
 * SELECT and maps each row to JSON. lerRegistro maps a single row found by its key.
 */
#include "lista.h"

#include "parametros.h"

namespace norvak::servidor {

Json colunaTextoOuNulo(const Comando& comando, int coluna) {
  return comando.nulo(coluna) ? Json(nullptr) : Json(comando.texto(coluna));
}

Json lerRegistro(Conexao& conexao, const std::string& sql, std::int64_t chave,
                 const std::function<Json(const Comando&)>& linha) {
  Comando comando(conexao, sql);
  comando.vincular(1, chave);
  if (!comando.proximo()) throw ErroHttp(404, "Registro não encontrado");
  return linha(comando);
}

Json listar(Conexao& conexao, const ConsultaLista& consulta, std::string_view filtro) {
  const CondicaoSql condicao = montarCondicao(filtro, consulta.campos);
  std::string sql(consulta.selecao);
  // selecao must already hold a WHERE, since the filter is only appended with AND.
  if (!condicao.sql.empty()) sql += " AND " + condicao.sql;
  sql += " ";
  sql += consulta.ordem;

  Comando comando(conexao, sql);
  comando.vincularTodos(consulta.valoresFixos);
  // Numbering goes on after the fixed values: with two of them, the filter's first value is
  // parameter 3.
  comando.vincularTodos(condicao.valores, static_cast<int>(consulta.valoresFixos.size()) + 1);
  Json linhas = Json::array();
  while (comando.proximo()) linhas.push_back(consulta.linha(comando));
  return linhas;
}

void registrarLista(Roteador& roteador, PoolConexoes& pool, const std::string& caminho,
                    std::string parametroFiltro, ConsultaLista consulta) {
  // pool is held by reference, and ordem and campos are views, so what they refer to must outlive
  // the route.
  roteador.get(caminho, [&pool, parametroFiltro = std::move(parametroFiltro), consulta = std::move(consulta)](
                                      const Requisicao& requisicao, Resposta& resposta) {
    // A missing parameter is the same as an empty one: the whole list.
    const std::string filtro = parametro(requisicao, parametroFiltro).value_or("");
    auto conexao = pool.emprestar();
    responderJson(resposta, listar(*conexao, consulta, filtro));
  });
}

} // namespace norvak::servidor
