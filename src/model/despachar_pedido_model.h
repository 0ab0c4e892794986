#pragma once
#include "model/registro_da_lista.h"

#include <QDate>

// A sales order waiting for dispatch, as the dispatch list gives it (its dispatch posts as DespachoPedido).
struct DespacharPedidoModel : RegistroDaLista {
    Opcional<qint64> pedido;
    Opcional<QDate> dataPedido;
    Opcional<qint64> cliente;
    TextoNaArena razaoSocial;
    Opcional<double> valorTotal;
    TextoNaArena observacao;
    Opcional<QDate> dataDespacho;
    TextoNaArena observacaoDespacho;

    // The server's keys, the fields they fill and their rules, in the order the server writes them;
    // the two dispatch keys come in our own spelling.
    static constexpr auto camposServidor()
    {
        using namespace Campo;
        using M = DespacharPedidoModel;
        return std::tuple{inteiroOuAusente("PEDIDO", &M::pedido),
                          dataOuAusente("DT_PEDIDO", &M::dataPedido),
                          inteiroOuAusente("CLIENTE", &M::cliente),
                          textoOuAusente("RAZAO_SOCIAL", &M::razaoSocial),
                          realObrigatorio("VLR_TOTAL", &M::valorTotal),
                          textoOuAusente("OBSERVACAO", &M::observacao),
                          dataOuAusente("dataDespacho", &M::dataDespacho),
                          textoOuVazio("observacaoDespacho", &M::observacaoDespacho)};
    }

    bool operator==(const DespacharPedidoModel& outro) const { return mesmosValores(*this, outro); }
};

// Its fields (numbers, dates, the shared arena) hold no pointer into the record itself, so lists may
// move records by copying bytes when they grow.
Q_DECLARE_TYPEINFO(DespacharPedidoModel, Q_RELOCATABLE_TYPE);
