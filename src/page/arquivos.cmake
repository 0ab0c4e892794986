list(APPEND NORVAK_QML
  page/login/SplashScreenPage.qml
  page/login/LoginPage.qml
  page/erro/ErroPage.qml
  page/MenuPage.qml
  page/estoque/MenuCadastroEstoque.qml
  page/producao/MenuCadastroProducao.qml
  page/expedicao/MenuCadastroExpedicao.qml
)
list(APPEND NORVAK_QML page/login/PageConfigIP.qml)
list(APPEND NORVAK_CPP page/login/page_config_ip.h page/login/page_config_ip.cpp)
list(APPEND NORVAK_LEITURA page/login/resposta_login.h page/login/resposta_login.cpp)
list(APPEND NORVAK_CPP page/login/page_login.h page/login/page_login.cpp)
# The list and form frames shared by the stock, production and dispatch screens.
list(APPEND NORVAK_CPP
  page/base/fonte_dados_tabela.h page/base/fonte_dados_tabela.cpp
  page/base/busca_linhas.h page/base/busca_linhas.cpp
  page/base/escritor_relatorio.h
  page/base/escritor_csv.h page/base/escritor_csv.cpp
  page/base/escritor_relatorio_pdf.h page/base/escritor_relatorio_pdf.cpp
  page/base/geracao_relatorio.h page/base/geracao_relatorio.cpp
  page/base/previa_saldo.h page/base/previa_saldo.cpp
  page/base/ordenacao_registros.h page/base/ordenacao_registros.cpp
  page/base/fonte_dados_de.h
  page/base/mensagem_falha.h page/base/mensagem_falha.cpp
  page/base/lista_page_logica.h page/base/lista_page_logica.cpp
  page/base/persiste_page_logica.h page/base/persiste_page_logica.cpp
  page/base/movimento_persiste_logica.h page/base/movimento_persiste_logica.cpp
  page/filtro/filtro_variant.h page/filtro/filtro_variant.cpp
  page/filtro/filtro_page.h page/filtro/filtro_page.cpp
)
list(APPEND NORVAK_QML
  page/base/ListaPageBase.qml
  page/base/TabelaPaginada.qml
  page/base/PaginadorTabela.qml
  page/base/CampoBuscaLista.qml
  page/base/MenuRelatorio.qml
  page/base/ProgressoRelatorio.qml
  page/base/RelatorioPronto.qml
  page/base/SaldoAposLancamento.qml
  page/base/PersistePageBase.qml
  page/base/CampoSelecao.qml
  page/base/CampoSomenteLeitura.qml
  page/base/LegendaObrigatorio.qml
  page/base/DivisorFormulario.qml
  page/filtro/FiltroPage.qml
)
# Stock: the two lists and the two movement forms.
list(APPEND NORVAK_CPP
  page/estoque/material_data_source.h page/estoque/material_data_source.cpp
  page/estoque/page_estoque_lista.h page/estoque/page_estoque_lista.cpp
  page/estoque/page_estoque_persiste.h page/estoque/page_estoque_persiste.cpp
)
list(APPEND NORVAK_QML
  page/estoque/EstoqueListaPage.qml
  page/estoque/EstoqueLista2Page.qml
  page/estoque/FormularioEstoque.qml
  page/estoque/EstoquePersistePage.qml
  page/estoque/EstoquePersiste2Page.qml
)
# Production: the list of materials in production and the production movement form.
list(APPEND NORVAK_CPP
  page/producao/material_producao_data_source.h page/producao/material_producao_data_source.cpp
  page/producao/page_producao_lista.h page/producao/page_producao_lista.cpp
  page/producao/page_producao_persiste.h page/producao/page_producao_persiste.cpp
)
list(APPEND NORVAK_QML page/producao/ProducaoListaPage.qml page/producao/ProducaoPersistePage.qml)
# Dispatch: the list of orders waiting for dispatch and the dispatch form.
list(APPEND NORVAK_CPP
  page/expedicao/results_data_source.h page/expedicao/results_data_source.cpp
  page/expedicao/page_despachar_pedido_lista.h page/expedicao/page_despachar_pedido_lista.cpp
  page/expedicao/page_despachar_pedido_persiste.h page/expedicao/page_despachar_pedido_persiste.cpp
)
list(APPEND NORVAK_QML
  page/expedicao/DespacharPedidoListaPage.qml
  page/expedicao/CampoDataSaida.qml
  page/expedicao/DespacharPedidoPersistePage.qml
)
# The dashboard: its screen, the sales chart and the logic of its load.
list(APPEND NORVAK_QML page/dashboard/DashboardPage.qml page/dashboard/GraficoVendas.qml)
list(APPEND NORVAK_CPP page/dashboard/page_dashboard.h page/dashboard/page_dashboard.cpp)
