/*
 * Fetches the production list through ServiceBase and builds a movement's posting without sending
 * it.
 */
#include "service/producao_service.h"

#include "model/escrita_json.h"

QCoro::Task<ResultadoServico<QList<ProducaoModel>>>
ProducaoService::consultarLista(const std::optional<Filtro>& filtro)
{
    return consultarListaDe<ProducaoModel>(filtro, caminhoLista(), limiteLista);
}

Lancamento ProducaoService::lancamento(const MovimentoProducao& movimento)
{
    // JanelaEnvio::coisa reads pRegistro back to keep one material's postings in order.
    return {Lancamento::Tipo::Producao, u"/producao?pRegistro="_qs + chaveRegistro(movimento.material),
            objetoEncodeJson(movimento)};
}
