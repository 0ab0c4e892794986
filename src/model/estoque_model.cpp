/*
 * Pairs the stock filter's captions with server fields by position: index 1 is Estoque in
 * colunas() and SALDO_CONTABIL in campos().
 */
#include "model/estoque_model.h"

const QStringList& EstoqueModel::colunas()
{
    static const QStringList lista{u"Material"_qs, u"Estoque"_qs, u"Descrição"_qs, u"Cód.Extra"_qs};
    return lista;
}

const QStringList& EstoqueModel::campos()
{
    static const QStringList lista{u"MATERIAL"_qs, u"SALDO_CONTABIL"_qs, u"DESC_COMPLETA"_qs,
                                   u"COD_EXTRA"_qs};
    return lista;
}
