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
list(APPEND NORVAK_CPP page/login/page_config_ip_logica.h page/login/page_config_ip_logica.cpp)
list(APPEND NORVAK_LEITURA page/login/resposta_login.h page/login/resposta_login.cpp)
list(APPEND NORVAK_CPP page/login/login_page_logica.h page/login/login_page_logica.cpp)
# The list and form frames shared by the stock, production and dispatch screens.
list(APPEND NORVAK_CPP
  page/base/tabela_data_source.h page/base/tabela_data_source.cpp
  page/base/busca_linhas.h page/base/busca_linhas.cpp
  page/base/escritor_relatorio.h
  page/base/escritor_csv.h page/base/escritor_csv.cpp
  page/base/escritor_relatorio_pdf.h page/base/escritor_relatorio_pdf.cpp
  page/base/geracao_relatorio.h page/base/geracao_relatorio.cpp
  page/base/previa_saldo.h page/base/previa_saldo.cpp
  page/base/ordenacao_registros.h page/base/ordenacao_registros.cpp
  page/base/registros_data_source.h
  page/base/mensagem_falha.h page/base/mensagem_falha.cpp
  page/base/lista_page_logica.h page/base/lista_page_logica.cpp
  page/base/persiste_page_logica.h page/base/persiste_page_logica.cpp
  page/base/movimento_persiste_logica.h page/base/movimento_persiste_logica.cpp
  page/filtro/filtro_variant.h page/filtro/filtro_variant.cpp
  page/filtro/filtro_page_logica.h page/filtro/filtro_page_logica.cpp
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
  page/filtro/FiltroPage.qml
)
# Stock: the two lists and the two movement forms.
list(APPEND NORVAK_CPP
  page/estoque/material_data_source.h page/estoque/material_data_source.cpp
  page/estoque/estoque_lista_page_logica.h page/estoque/estoque_lista_page_logica.cpp
  page/estoque/estoque_persiste_page_logica.h page/estoque/estoque_persiste_page_logica.cpp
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
  page/producao/producao_lista_page_logica.h page/producao/producao_lista_page_logica.cpp
  page/producao/producao_persiste_page_logica.h page/producao/producao_persiste_page_logica.cpp
)
list(APPEND NORVAK_QML page/producao/ProducaoListaPage.qml page/producao/ProducaoPersistePage.qml)
# Dispatch: the list of orders waiting for dispatch and the dispatch form.
list(APPEND NORVAK_CPP
  page/expedicao/results_data_source.h page/expedicao/results_data_source.cpp
  page/expedicao/despachar_pedido_lista_page_logica.h page/expedicao/despachar_pedido_lista_page_logica.cpp
  page/expedicao/despachar_pedido_persiste_page_logica.h page/expedicao/despachar_pedido_persiste_page_logica.cpp
)
list(APPEND NORVAK_QML
  page/expedicao/DespacharPedidoListaPage.qml
  page/expedicao/CampoDataSaida.qml
  page/expedicao/DespacharPedidoPersistePage.qml
)
# The dashboard: its screen, its regions, cards, tiles and chart, and the logic of its load.
list(APPEND NORVAK_QML
  page/dashboard/DashboardPage.qml
  page/dashboard/RegiaoFinanceiro.qml
  page/dashboard/RegiaoVendas.qml
  page/dashboard/RegiaoEstoque.qml
  page/dashboard/RodapeTela.qml
  page/dashboard/PainelDashboard.qml
  page/dashboard/CartaoDashboard.qml
  page/dashboard/ColunaPainel.qml
  page/dashboard/TituloDashboard.qml
  page/dashboard/DivisorDashboard.qml
  page/dashboard/SeletorPeriodo.qml
  page/dashboard/Tile.qml
  page/dashboard/CirculoIcone.qml
  page/dashboard/ItemResumoFinanceiro.qml
  page/dashboard/ItemFinanceiro.qml
  page/dashboard/BotoesRodape.qml
  page/dashboard/GraficoVendas.qml
)
list(APPEND NORVAK_CPP page/dashboard/dashboard_page_logica.h page/dashboard/dashboard_page_logica.cpp)
