#include "model/model_producao.h"

#include "model/escrita_json.h"

namespace {
enum Chave : size_t { MATERIAL, SALDO_PROD, DESC_COMPLETA, UNIDADE, COD_EXTRA, STATUS };
}

ProducaoModel ProducaoModel::fromJson(LeitorCampos& leitor)
{
    ProducaoModel m;
    m.material = leitor.inteiroOuAusente(MATERIAL);
    m.producao = leitor.realObrigatorio(SALDO_PROD);
    m.descricao = leitor.textoOuVazio(DESC_COMPLETA);
    m.unidade = leitor.textoOuVazio(UNIDADE);
    m.codextra = leitor.textoOuVazio(COD_EXTRA);
    m.status = leitor.textoOuVazio(STATUS);
    return m;
}

nlohmann::ordered_json ProducaoModel::toJson() const
{
    using namespace EscritaJson;
    return Json{{"material", inteiro(material.value_or(0))},
                {"producao", real(producao)},
                {"descricao", texto(descricao)},
                {"unidade", texto(unidade)},
                {"operacaoProducao", texto(operacaoProducao)},
                {"codextra", texto(codextra)},
                {"status", texto(status)},
                {"lanctoProducao", real(lanctoProducao)},
                {"observacaoProducao", texto(observacaoProducao)},
                {"codusuario", texto(codusuario)}};
}

const QStringList& ProducaoModel::colunas()
{
    static const QStringList lista{u"Material"_qs, u"Descrição"_qs, u"Cód.Extra"_qs, u"Status"_qs};
    return lista;
}

const QStringList& ProducaoModel::campos()
{
    static const QStringList lista{u"MATERIAL"_qs, u"DESC_COMPLETA"_qs, u"COD_EXTRA"_qs, u"STATUS"_qs};
    return lista;
}
