#pragma once
#include "model/movimento_producao.h"
#include "model/producao_model.h"
#include "service/lancamento.h"
#include "service/service_base.h"

// Materials in production: the list and the production movements.
class ProducaoService : public ServiceBase {
public:
    using ServiceBase::ServiceBase;
    static constexpr std::chrono::milliseconds limiteLista{4000};
    // The list request without a filter (its answer is the one kept, see ListaGuardada).
    static QString caminhoLista() { return u"/producao?pLista="_qs; }

    // GET /producao?pLista= + the filter's suffix.
    QCoro::Task<ResultadoServico<QList<ProducaoModel>>>
    consultarLista(const std::optional<Filtro>& filtro = {});
    // The posting of the movement, PUT /producao?pRegistro=<material>, as EnvioLancamento sends it.
    static Lancamento lancamento(const MovimentoProducao& movimento);
};
