/*
 * Carries an order from its list row into a dispatch and writes that dispatch as JSON. doPedido
 * leaves the dispatch day and remark at their defaults, so they have to be set before toJson for
 * them to go out filled.
 */
#include "model/despacho_pedido.h"

#include "model/escrita_json.h"

DespachoPedido DespachoPedido::doPedido(const std::optional<DespacharPedidoModel>& linha)
{
    DespachoPedido despacho;
    if (linha) {
        despacho.pedido = linha->pedido;
        despacho.dataPedido = linha->dataPedido;
        despacho.cliente = linha->cliente;
        despacho.razaoSocial = linha->textoOpcional(linha->razaoSocial);
        despacho.valorTotal = linha->valorTotal;
        despacho.observacao = linha->textoOpcional(linha->observacao);
    }
    return despacho;
}

nlohmann::ordered_json DespachoPedido::toJson() const
{
    using namespace EscritaJson;
    // An absent order number goes out as 0, while an absent customer stays null.
    return Json{{"pedido", inteiro(pedido.value_or(0))}, {"dataPedido", data(dataPedido)},
                {"cliente", inteiro(cliente)},           {"razaoSocial", texto(razaoSocial)},
                {"valorTotal", real(valorTotal)},        {"observacao", texto(observacao)},
                {"dataDespacho", data(dataDespacho)},    {"observacaoDespacho", texto(observacaoDespacho)}};
}
