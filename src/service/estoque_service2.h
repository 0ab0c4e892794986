#pragma once
#include "model/estoque_model.h"
#include "service/service_base.h"

// Warehouse stock: the list only (its movements post through EstoqueService).
class EstoqueService2 : public ServiceBase {
public:
    using ServiceBase::ServiceBase;
    static constexpr std::chrono::milliseconds limiteLista{7000};
    // The list request without a filter (its answer is the one kept, see ListaGuardada).
    static QString caminhoLista() { return u"/estoque2?pLista2="_qs; }

    // GET /estoque2?pLista2= + the filter's suffix.
    QCoro::Task<ResultadoServico<QList<EstoqueModel>>>
    consultarLista2(const std::optional<Filtro>& filtro = {});
};
