/*
 * Runs conferirLista over EstoqueModel records, comparing four numbers of each with the JSON.
 */
#include "lista.h"
#include "model/estoque_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    return conferirLista<EstoqueModel>(dados, tamanho, [](const EstoqueModel& m, const nlohmann::json& o) {
        Conferencia::conferirTruncado(m.material, o, "MATERIAL");
        // Only the balance keeps its fraction; a SALDO_MAX of 300.5 must be read as 300.
        Conferencia::conferirReal(m.estoque, o, "SALDO_CONTABIL");
        Conferencia::conferirTruncado(m.minimo, o, "SALDO_MIN");
        Conferencia::conferirTruncado(m.maximo, o, "SALDO_MAX");
    });
}
