#include "service/service_despachar_pedido.h"

QCoro::Task<ResultadoServico<QList<DespacharPedidoModel>>>
DespacharPedidoService::consultarLista(const std::optional<Filtro>& filtro)
{
    return consultarListaDe<DespacharPedidoModel>(filtro, u"/despacharpedido?pLista="_qs, limiteLista);
}

QCoro::Task<ResultadoServico<QList<DespacharPedidoModel>>>
DespacharPedidoService::registrar(const DespacharPedidoModel& registro)
{
    // Unlike the other registrations, this one goes out with its content type alone.
    return registrarDe(u"/despacharpedido?pRegistro="_qs + chaveRegistro(registro.pedido), registro,
                       CabecalhosHttp{{"content-type", "application/json; charset=utf-8"}}, true);
}
