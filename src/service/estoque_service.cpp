/*
 * Reads the stock list under its own time limit and builds a movement's posting, whose path
 * carries the material's key and whose body is JSON.
 */
#include "service/estoque_service.h"

#include "model/escrita_json.h"

QCoro::Task<ResultadoServico<QList<EstoqueModel>>>
EstoqueService::consultarLista(const std::optional<Filtro>& filtro)
{
    return consultarListaDe<EstoqueModel>(filtro, caminhoLista(), limiteLista);
}

Lancamento EstoqueService::lancamento(const MovimentoEstoque& movimento)
{
    return {Lancamento::Tipo::Estoque, u"/estoque?pRegistro="_qs + chaveRegistro(movimento.material),
            objetoEncodeJson(movimento)};
}
