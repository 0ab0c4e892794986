/*
 * Writes a filter as a JSON object that keeps its four keys, with null for absent ones.
 */
#include "model/filtro.h"

#include "model/escrita_json.h"

nlohmann::ordered_json Filtro::toJson() const
{
    using namespace EscritaJson;
    return Json{{"campo", texto(campo)},
                {"valor", texto(valor)},
                {"dataInicial", texto(dataInicial)},
                {"dataFinal", texto(dataFinal)}};
}
