/*
 * Connects the general list screen to production: it supplies the filter setup, the service query
 * and the path, and turns answers into a MaterialProducaoDataSource. A fresh query and an already
 * received HTTP answer take separate routes but end in the same kind of row source.
 */
#include "page/producao/producao_lista_page_logica.h"

#include "page/producao/material_producao_data_source.h"
#include "service/producao_service.h"

ProducaoListaPageLogica::ProducaoListaPageLogica(QObject* pai)
    : ListaPageLogica(
          {u"Produção - Filtro"_qs, u"Descrição"_qs, MaterialProducaoDataSource::definicao().filtros, false},
          pai)
{
}

QCoro::Task<ListaPageLogica::ResultadoCarga>
ProducaoListaPageLogica::consultar(ConexaoServidor& conexao, std::optional<Filtro> filtro,
                                   AbandonoCompartilhado abandono)
{
    auto tarefa = ProducaoService(conexao, std::move(abandono)).consultarLista(filtro);
    auto resultado = co_await std::move(tarefa);
    // The result is handed over whole, failure included; nothing is checked at this point.
    co_return criarFonte<MaterialProducaoDataSource>(std::move(resultado));
}

QString ProducaoListaPageLogica::caminhoLista() const
{
    return ProducaoService::caminhoLista();
}

QCoro::Task<ListaPageLogica::ResultadoCarga>
ProducaoListaPageLogica::decodificar(ResultadoServico<RespostaHttp> resposta, AbandonoCompartilhado abandono)
{
    // Not a coroutine itself: it passes on the task it gets, so both arguments are moved into that
    // call.
    return decodificarComo<MaterialProducaoDataSource, ProducaoModel>(std::move(resposta),
                                                                      std::move(abandono));
}
