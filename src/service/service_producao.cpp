/*
 * Lists and registers production records through the shared helpers, supplying the endpoint path,
 * limit and headers; the material key completes the registration path.
 */
#include "service/service_producao.h"

QCoro::Task<ResultadoServico<QList<ProducaoModel>>> ProducaoService::consultarLista(const std::optional<Filtro>& filtro)
{
    return consultarListaDe<ProducaoModel>(filtro, u"/producao?pLista="_qs, limiteLista);
}

QCoro::Task<ResultadoServico<QList<ProducaoModel>>> ProducaoService::registrar(const ProducaoModel& registro)
{
    return registrarDe(u"/producao?pRegistro="_qs + chaveRegistro(registro.material), registro, cabecalhosPadrao(true));
}
