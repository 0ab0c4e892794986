/*
 * Writes a production movement under the production record's keys, sending null for what the
 * movement does not carry.
 */
#include "model/movimento_producao.h"

#include "model/escrita_json.h"

nlohmann::ordered_json MovimentoProducao::toJson() const
{
    using namespace EscritaJson;
    // Without a material the body carries 0; only codusuario turns null when absent.
    return Json{{"material", inteiro(material.value_or(0))},
                {"producao", nullptr},
                {"descricao", nullptr},
                {"unidade", nullptr},
                {"operacaoProducao", texto(operacaoProducao)},
                {"codextra", nullptr},
                {"status", nullptr},
                {"lanctoProducao", real(lanctoProducao)},
                {"observacaoProducao", texto(observacaoProducao)},
                {"codusuario", texto(codusuario)}};
}
