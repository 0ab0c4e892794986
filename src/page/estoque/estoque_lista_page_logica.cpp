/*
 * A single flag, m_almoxarifado, decides which of the two stock services answers: the title, the
 * list path and the request each look it up when called. Whichever service is used, the result
 * ends in a MaterialDataSource, whose definition also supplies the filters handed to the base
 * class, so both lists share their columns and filters.
 */
#include "page/estoque/estoque_lista_page_logica.h"

#include "infra/sessao.h"
#include "page/estoque/material_data_source.h"
#include "service/estoque_service.h"
#include "service/estoque_service2.h"

EstoqueListaPageLogica::EstoqueListaPageLogica(QObject* pai)
    : ListaPageLogica(
          {u"Materiais - Filtro"_qs, u"Descrição"_qs, MaterialDataSource::definicao().filtros, false}, pai)
{
    // The title follows the stock right whenever the screen is drawn.
    connect(Sessao::instancia(), &Sessao::valoresChanged, this, &ListaPageLogica::tituloChanged);
}

void EstoqueListaPageLogica::setAlmoxarifado(bool almoxarifado)
{
    if (almoxarifado == m_almoxarifado)
        return;
    // The flag has to be stored before the signal, because a binding that reacts to it may read
    // titulo() at once. The signal announces the title and the property together; no reload starts
    // here.
    m_almoxarifado = almoxarifado;
    emit tituloChanged();
}

QString EstoqueListaPageLogica::titulo() const
{
    if (m_almoxarifado)
        return u"Almoxarifado"_qs;
    return Sessao::direitos().consultaEstoque() ? u"Consulta Estoque"_qs : u"Produto Acabado"_qs;
}

QCoro::Task<ListaPageLogica::ResultadoCarga> EstoqueListaPageLogica::consultar(ConexaoServidor& conexao,
                                                                               std::optional<Filtro> filtro,
                                                                               AbandonoCompartilhado abandono)
{
    // The service objects may go as soon as the request is under way.
    auto tarefa = m_almoxarifado ? EstoqueService2(conexao, abandono).consultarLista2(filtro)
                                 : EstoqueService(conexao, abandono).consultarLista(filtro);
    // The flag was read before this wait, so flipping it while the request runs does not change
    // which service answers.
    auto resultado = co_await std::move(tarefa);
    co_return criarFonte<MaterialDataSource>(std::move(resultado));
}

QString EstoqueListaPageLogica::caminhoLista() const
{
    return m_almoxarifado ? EstoqueService2::caminhoLista() : EstoqueService::caminhoLista();
}

QCoro::Task<ListaPageLogica::ResultadoCarga>
EstoqueListaPageLogica::decodificar(ResultadoServico<RespostaHttp> resposta, AbandonoCompartilhado abandono)
{
    // The flag plays no part here: answers from both services are decoded into EstoqueModel.
    return decodificarComo<MaterialDataSource, EstoqueModel>(std::move(resposta), std::move(abandono));
}
