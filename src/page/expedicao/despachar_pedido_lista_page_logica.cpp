/*
 * Feeds the generic list logic with what is particular to orders awaiting dispatch: captions,
 * filters, path, query and decoding. Rows come either from asking the service or from decoding an
 * HTTP answer already received, and both ways end in a ResultsDataSource, so the screen is given
 * the same kind of source.
 */
#include "page/expedicao/despachar_pedido_lista_page_logica.h"

#include "page/expedicao/results_data_source.h"
#include "service/despachar_pedido_service.h"

// The filters are taken from the table's own definition instead of being listed a second time
// here.
DespacharPedidoListaPageLogica::DespacharPedidoListaPageLogica(QObject* pai)
    : ListaPageLogica({u"Despachar - Filtro"_qs, u"Pedido"_qs, ResultsDataSource::definicao().filtros, true},
                      pai)
{
}

QCoro::Task<ListaPageLogica::ResultadoCarga>
DespacharPedidoListaPageLogica::consultar(ConexaoServidor& conexao, std::optional<Filtro> filtro,
                                          AbandonoCompartilhado abandono)
{
    auto tarefa = DespacharPedidoService(conexao, std::move(abandono)).consultarLista(filtro);
    auto resultado = co_await std::move(tarefa);
    co_return criarFonte<ResultsDataSource>(std::move(resultado));
}

QString DespacharPedidoListaPageLogica::caminhoLista() const
{
    return DespacharPedidoService::caminhoLista();
}

QCoro::Task<ListaPageLogica::ResultadoCarga>
DespacharPedidoListaPageLogica::decodificar(ResultadoServico<RespostaHttp> resposta,
                                            AbandonoCompartilhado abandono)
{
    return decodificarComo<ResultsDataSource, DespacharPedidoModel>(std::move(resposta), std::move(abandono));
}
