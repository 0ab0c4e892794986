/*
 * Runs conferirLista over DespacharPedidoModel records and tells it which fields to compare with
 * which keys.
 */
#include "lista.h"
#include "model/despachar_pedido_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    return conferirLista<DespacharPedidoModel>(dados, tamanho,
                                               [](const DespacharPedidoModel& m, const nlohmann::json& o) {
                                                   // Whole numbers are compared after cutting the
                                                   // fraction: 12.9 in the JSON must be 12 in the
                                                   // record.
                                                   Conferencia::conferirTruncado(m.pedido, o, "PEDIDO");
                                                   Conferencia::conferirTruncado(m.cliente, o, "CLIENTE");
                                                   // Compared exactly, with no tolerance.
                                                   Conferencia::conferirReal(m.valorTotal, o, "VLR_TOTAL");
                                               });
}
