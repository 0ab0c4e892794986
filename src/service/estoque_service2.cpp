/*
 * Reads the warehouse list into EstoqueModel, the type EstoqueService::consultarLista also fills.
 */
#include "service/estoque_service2.h"

QCoro::Task<ResultadoServico<QList<EstoqueModel>>>
EstoqueService2::consultarLista2(const std::optional<Filtro>& filtro)
{
    return consultarListaDe<EstoqueModel>(filtro, caminhoLista(), limiteLista);
}
