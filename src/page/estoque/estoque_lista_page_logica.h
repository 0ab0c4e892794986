#pragma once
#include "page/lista/lista_page_logica.h"

// The logic of the two stock lists: EstoqueListaPage (finished products, GET /estoque?pLista=) and,
// with almoxarifado set, EstoqueLista2Page (warehouse, GET /estoque2?pLista2=).
class EstoqueListaPageLogica : public ListaPageLogica {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool almoxarifado READ almoxarifado WRITE setAlmoxarifado NOTIFY tituloChanged)

public:
    explicit EstoqueListaPageLogica(QObject* pai = nullptr);

    bool almoxarifado() const { return m_almoxarifado; }
    void setAlmoxarifado(bool almoxarifado);
    // "Almoxarifado"; for finished products "Consulta Estoque" when the stock right held since the
    // login is exactly "100", otherwise "Produto Acabado".
    QString titulo() const override;
    // "estoque" or "almoxarifado", whatever the title.
    QString nomeRelatorio() const override { return m_almoxarifado ? u"almoxarifado"_qs : u"estoque"_qs; }

protected:
    QCoro::Task<ResultadoCarga> consultar(ConexaoServidor& conexao, std::optional<Filtro> filtro,
                                          AbandonoCompartilhado abandono) override;
    QString caminhoLista() const override;
    QCoro::Task<ResultadoCarga> decodificar(ResultadoServico<RespostaHttp> resposta,
                                            AbandonoCompartilhado abandono) override;

private:
    bool m_almoxarifado = false;
};
