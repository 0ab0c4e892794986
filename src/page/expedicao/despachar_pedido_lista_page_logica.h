/*
 * Declares the dispatch list as a small set of overrides on the generic list logic, which is told
 * here what to ask, from which path, and how to turn an answer into rows.
 */
#pragma once
#include "page/lista/lista_page_logica.h"

// The logic of the list of orders waiting for dispatch (GET /despacharpedido?pLista=).
class DespacharPedidoListaPageLogica : public ListaPageLogica {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit DespacharPedidoListaPageLogica(QObject* pai = nullptr);
    QString titulo() const override { return u" Despachar/Expedir Pedido "_qs; }

protected:
    QCoro::Task<ResultadoCarga> consultar(ConexaoServidor& conexao, std::optional<Filtro> filtro,
                                          AbandonoCompartilhado abandono) override;
    QString caminhoLista() const override;
    QCoro::Task<ResultadoCarga> decodificar(ResultadoServico<RespostaHttp> resposta,
                                            AbandonoCompartilhado abandono) override;
};
