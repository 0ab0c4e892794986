/*
 * Declares the production version of the list logic, which fills in the steps the base class
 * leaves to each list.
 */
#pragma once
#include "page/lista/lista_page_logica.h"

// The logic of the production list (GET /producao?pLista=): "Consulta Produção".
class ProducaoListaPageLogica : public ListaPageLogica {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ProducaoListaPageLogica(QObject* pai = nullptr);
    QString titulo() const override { return u"Consulta Produção"_qs; }

protected:
    // The filter and abandono come by value because the coroutine outlives the call; conexao is a
    // reference, so the caller must keep it alive until the task ends.
    QCoro::Task<ResultadoCarga> consultar(ConexaoServidor& conexao, std::optional<Filtro> filtro,
                                          AbandonoCompartilhado abandono) override;
    QString caminhoLista() const override;
    QCoro::Task<ResultadoCarga> decodificar(ResultadoServico<RespostaHttp> resposta,
                                            AbandonoCompartilhado abandono) override;
};
