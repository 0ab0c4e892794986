/*
 * Both lists are built once, on first use, and match by index: "Descrição" and "DESC_COMPLETA" are
 * both at 1.
 */
#include "model/producao_model.h"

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
