#pragma once
#include "model/despachar_pedido_model.h"
#include "page/lista/registros_data_source.h"

// The row source of the dispatch list: the columns "Pedido" ... "Valor", no marking, and a tapped row
// opening the dispatch form. "Pedido" and "Cliente" sort by the decimal text of the number (100
// before 20 before 3); an absent number is the empty text and comes first.
class ResultsDataSource : public RegistrosDataSource<DespacharPedidoModel> {
    Q_OBJECT

public:
    explicit ResultsDataSource(QList<DespacharPedidoModel> registros, QObject* pai = nullptr);

    static const DefinicaoTabela<DespacharPedidoModel>& definicao();

    // Asks the screen to open the dispatch form for the record at this position.
    Q_INVOKABLE void detalharDespacharPedido(int posicao) { detalharRegistro(posicao); }
};
