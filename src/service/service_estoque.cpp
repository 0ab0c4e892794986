/*
 * Lists and registers stock records by giving the shared helpers the endpoint path, limit and
 * headers; a registration's path ends in its material key.
 */
#include "service/service_estoque.h"

QCoro::Task<ResultadoServico<QList<EstoqueModel>>> EstoqueService::consultarLista(const std::optional<Filtro>& filtro)
{
    return consultarListaDe<EstoqueModel>(filtro, u"/estoque?pLista="_qs, limiteLista);
}

QCoro::Task<ResultadoServico<QList<EstoqueModel>>> EstoqueService::registrar(const EstoqueModel& registro)
{
    return registrarDe(u"/estoque?pRegistro="_qs + chaveRegistro(registro.material), registro, cabecalhosPadrao(true));
}
