/*
 * Writes a stock movement under the stock record's keys, with the balance fields fixed to null.
 */
#include "model/movimento_estoque.h"

#include "model/escrita_json.h"

nlohmann::ordered_json MovimentoEstoque::toJson() const
{
    using namespace EscritaJson;
    // A missing material goes out as 0, not null; an empty remark goes out as an empty string.
    return Json{{"material", inteiro(material.value_or(0))},
                {"estoque", nullptr},
                {"minimo", nullptr},
                {"maximo", nullptr},
                {"descricao", nullptr},
                {"unidade", nullptr},
                {"codextra", nullptr},
                {"operacaoMovto", texto(operacaoMovto)},
                {"lanctoEstoque", real(lanctoEstoque)},
                {"observacaoMovto", texto(observacaoMovto)},
                {"codusuario", texto(codusuario)}};
}
