/*
 * Builds a stock record from the values the reader holds, and gives the filter columns as two
 * lists matched by index.
 */
#include "model/model_estoque.h"

namespace {
// Each name is an index into chavesServidor; reordering one without the other would read the wrong
// key.
enum Chave : size_t { MATERIAL, SALDO_CONTABIL, SALDO_MIN, SALDO_MAX, DESC_COMPLETA, UNIDADE, COD_EXTRA };
}

EstoqueModel EstoqueModel::fromJson(LeitorCampos& leitor)
{
    EstoqueModel m;
    m.material = leitor.inteiroOuAusente(MATERIAL);
    m.estoque = leitor.realObrigatorio(SALDO_CONTABIL);
    // Limits lose their fraction, 12.7 giving 12, but a null one breaks the rule.
    m.minimo = leitor.inteiroTruncado(SALDO_MIN);
    m.maximo = leitor.inteiroTruncado(SALDO_MAX);
    m.descricao = leitor.textoOuVazio(DESC_COMPLETA);
    m.unidade = leitor.textoOuVazio(UNIDADE);
    m.codextra = leitor.textoOuVazio(COD_EXTRA);
    return m;
}

const QStringList& EstoqueModel::colunas()
{
    static const QStringList lista{u"Material"_qs, u"Estoque"_qs, u"Descrição"_qs, u"Cód.Extra"_qs};
    return lista;
}

const QStringList& EstoqueModel::campos()
{
    static const QStringList lista{u"MATERIAL"_qs, u"SALDO_CONTABIL"_qs, u"DESC_COMPLETA"_qs, u"COD_EXTRA"_qs};
    return lista;
}
