#pragma once
#include "model/estoque_model.h"
#include "model/movimento_estoque.h"
#include "service/lancamento.h"
#include "service/service_base.h"

// Finished-product stock: the list, and the stock movements of both stock forms.
class EstoqueService : public ServiceBase {
public:
    using ServiceBase::ServiceBase;
    static constexpr std::chrono::milliseconds limiteLista{7000};
    // The list request without a filter (its answer is the one kept, see ListaGuardada).
    static QString caminhoLista() { return u"/estoque?pLista="_qs; }

    // GET /estoque?pLista= + the filter's suffix.
    QCoro::Task<ResultadoServico<QList<EstoqueModel>>>
    consultarLista(const std::optional<Filtro>& filtro = {});
    // The posting of the movement, PUT /estoque?pRegistro=<material>, as EnvioLancamento sends it.
    static Lancamento lancamento(const MovimentoEstoque& movimento);
};
