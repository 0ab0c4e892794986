#pragma once
#include "model/despachar_pedido_model.h"
#include "model/despacho_pedido.h"
#include "service/lancamento.h"
#include "service/service_base.h"

// Orders waiting for dispatch: the list and the registration of a dispatch.
class DespacharPedidoService : public ServiceBase {
public:
    using ServiceBase::ServiceBase;
    static constexpr std::chrono::milliseconds limiteLista{4000};
    // The list request without a filter (its answer is the one kept, see ListaGuardada).
    static QString caminhoLista() { return u"/despacharpedido?pLista="_qs; }

    // GET /despacharpedido?pLista= + the filter's suffix.
    QCoro::Task<ResultadoServico<QList<DespacharPedidoModel>>>
    consultarLista(const std::optional<Filtro>& filtro = {});
    // The posting of the dispatch, PUT /despacharpedido?pRegistro=<pedido>, as EnvioLancamento sends it
    // (with the content-type header alone).
    static Lancamento lancamento(const DespachoPedido& despacho);
};
