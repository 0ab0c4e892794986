#pragma once
#include "model/despachar_pedido_model.h"

#include <QDate>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// The dispatch of an order, as the dispatch form posts it: the order's own fields exactly as the list
// read them, with the dispatch day and remark.
struct DespachoPedido {
    std::optional<qint64> pedido;
    std::optional<QDate> dataPedido;
    std::optional<qint64> cliente;
    std::optional<QString> razaoSocial;
    std::optional<double> valorTotal;
    std::optional<QString> observacao;
    std::optional<QDate> dataDespacho;
    QString observacaoDespacho;

    // The order's fields taken from its list row (none without one).
    static DespachoPedido doPedido(const std::optional<DespacharPedidoModel>& linha);
    nlohmann::ordered_json toJson() const;
};
