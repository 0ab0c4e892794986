/*
 * Binds the dispatch list to its path and time limit, and builds the posting of a dispatch, with
 * the order's key in its path, without sending it.
 */
#include "service/despachar_pedido_service.h"

#include "model/escrita_json.h"

QCoro::Task<ResultadoServico<QList<DespacharPedidoModel>>>
DespacharPedidoService::consultarLista(const std::optional<Filtro>& filtro)
{
    return consultarListaDe<DespacharPedidoModel>(filtro, caminhoLista(), limiteLista);
}

Lancamento DespacharPedidoService::lancamento(const DespachoPedido& despacho)
{
    return {Lancamento::Tipo::Despacho, u"/despacharpedido?pRegistro="_qs + chaveRegistro(despacho.pedido),
            objetoEncodeJson(despacho)};
}
