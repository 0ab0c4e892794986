/*
 * Lists the order's six server columns, built once and without the dispatch keys.
 */
#include "model/despachar_pedido_model.h"

const QStringList& DespacharPedidoModel::campos()
{
    static const QStringList lista{u"PEDIDO"_qs,       u"DT_PEDIDO"_qs, u"CLIENTE"_qs,
                                   u"RAZAO_SOCIAL"_qs, u"VLR_TOTAL"_qs, u"OBSERVACAO"_qs};
    return lista;
}
