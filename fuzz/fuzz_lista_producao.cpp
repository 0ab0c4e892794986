/*
 * Runs conferirLista over ProducaoModel records, comparing the material cut to a whole number and
 * the production exactly.
 */
#include "lista.h"
#include "model/producao_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    return conferirLista<ProducaoModel>(dados, tamanho, [](const ProducaoModel& m, const nlohmann::json& o) {
        Conferencia::conferirTruncado(m.material, o, "MATERIAL");
        Conferencia::conferirReal(m.producao, o, "SALDO_PROD");
    });
}
