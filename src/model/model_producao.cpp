/*
 * Builds a production record key by key through the reader's rules, and lists its filter captions
 * with their server fields.
 */
#include "model/model_producao.h"

namespace {
// Must follow the order of chavesServidor, since the reader finds values by position alone.
enum Chave : size_t { MATERIAL, SALDO_PROD, DESC_COMPLETA, UNIDADE, COD_EXTRA, STATUS };
}

ProducaoModel ProducaoModel::fromJson(LeitorCampos& leitor)
{
    ProducaoModel m;
    m.material = leitor.inteiroOuAusente(MATERIAL);
    // The one required value here: null breaks the rule and leaves the later fields absent.
    m.producao = leitor.realObrigatorio(SALDO_PROD);
    m.descricao = leitor.textoOuVazio(DESC_COMPLETA);
    m.unidade = leitor.textoOuVazio(UNIDADE);
    m.codextra = leitor.textoOuVazio(COD_EXTRA);
    m.status = leitor.textoOuVazio(STATUS);
    return m;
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
