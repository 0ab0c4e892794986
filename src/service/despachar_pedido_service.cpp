#include "service/despachar_pedido_service.h"

#include "model/escrita_json.h"

QCoro::Task<ResultadoServico<QList<DespacharPedidoModel>>>
DespacharPedidoService::consultarLista(const std::optional<Filtro>& filtro)
{
    return consultarListaDe<DespacharPedidoModel>(filtro, caminhoLista(), limiteLista);
}

QCoro::Task<DesfechoLancamento> DespacharPedidoService::registrar(const DespachoPedido& despacho)
{
    // Unlike the other postings, this one goes out with its content type alone.
    return lancar(u"/despacharpedido?pRegistro="_qs + chaveRegistro(despacho.pedido),
                  objetoEncodeJson(despacho),
                  CabecalhosHttp{{"content-type", "application/json; charset=utf-8"}}, true);
}
