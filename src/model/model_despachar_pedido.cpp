/*
 * Builds a dispatch list record by running one reading rule per key, and names the server fields
 * its filter can use. After a broken rule the remaining fields come out absent, so leitor.erro()
 * decides whether the record counts.
 */
#include "model/model_despachar_pedido.h"

namespace {
// Positions in chavesServidor, so both must keep the same order: DATA_DESPACHO is 6, the key
// dataDespacho.
enum Chave : size_t {
    PEDIDO,
    DT_PEDIDO,
    CLIENTE,
    RAZAO_SOCIAL,
    VLR_TOTAL,
    OBSERVACAO,
    DATA_DESPACHO,
    OBSERVACAO_DESPACHO
};
}

DespacharPedidoModel DespacharPedidoModel::fromJson(LeitorCampos& leitor)
{
    DespacharPedidoModel m;
    m.pedido = leitor.inteiroOuAusente(PEDIDO);
    m.dataPedido = leitor.dataOuAusente(DT_PEDIDO);
    m.cliente = leitor.inteiroOuAusente(CLIENTE);
    m.razaoSocial = leitor.textoOuAusente(RAZAO_SOCIAL);
    m.valorTotal = leitor.realObrigatorio(VLR_TOTAL);
    m.observacao = leitor.textoOuAusente(OBSERVACAO);
    m.dataDespacho = leitor.dataOuAusente(DATA_DESPACHO);
    m.observacaoDespacho = leitor.textoOuVazio(OBSERVACAO_DESPACHO);
    return m;
}

const QStringList& DespacharPedidoModel::campos()
{
    static const QStringList lista{u"PEDIDO"_qs,       u"DT_PEDIDO"_qs, u"CLIENTE"_qs,
                                   u"RAZAO_SOCIAL"_qs, u"VLR_TOTAL"_qs, u"OBSERVACAO"_qs};
    return lista;
}
