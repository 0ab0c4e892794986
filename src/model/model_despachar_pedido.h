#pragma once
#include "model/leitor_campos.h"

#include <QDate>
#include <QStringList>
#include <array>
#include <optional>

// A sales order waiting for dispatch, as the dispatch list gives it (its dispatch posts as DespachoPedido).
struct DespacharPedidoModel {
    std::optional<qint64> pedido;
    std::optional<QDate> dataPedido;
    std::optional<qint64> cliente;
    std::optional<QString> razaoSocial;
    std::optional<double> valorTotal;
    std::optional<QString> observacao;
    std::optional<QDate> dataDespacho;
    std::optional<QString> observacaoDespacho;

    // The keys fromJson reads, in its order; the two dispatch keys come in our own spelling.
    static constexpr std::array<std::string_view, 8> chavesServidor{
        "PEDIDO",     "DT_PEDIDO",    "CLIENTE", "RAZAO_SOCIAL", "VLR_TOTAL",
        "OBSERVACAO", "dataDespacho", "observacaoDespacho"};

    static DespacharPedidoModel fromJson(LeitorCampos& leitor);

    // Server fields behind the dispatch list's filter columns (the captions belong to that screen).
    static const QStringList& campos();

    bool operator==(const DespacharPedidoModel&) const = default;
};

// Its fields (optional QString, QDate, numbers) hold no pointer into the record itself, so lists may
// move records by copying bytes when they grow.
Q_DECLARE_TYPEINFO(DespacharPedidoModel, Q_RELOCATABLE_TYPE);
