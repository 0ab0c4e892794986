list(APPEND NORVAK_QML
  page/login/SplashScreenPage.qml
  page/login/LoginPage.qml
  page/erro/ErroPage.qml
  page/MenuPage.qml
  page/estoque/MenuCadastroEstoque.qml
  page/producao/MenuCadastroProducao.qml
  page/expedicao/MenuCadastroExpedicao.qml
)
list(APPEND NORVAK_QML page/login/PageConfigIP.qml page/login/ReentradaPopup.qml)
list(APPEND NORVAK_CPP page/login/page_config_ip_logica.h page/login/page_config_ip_logica.cpp)
list(APPEND NORVAK_RESPOSTAS page/login/resposta_login.h page/login/resposta_login.cpp)
list(APPEND NORVAK_CPP page/login/login_page_logica.h page/login/login_page_logica.cpp)
# The message a failed request shows, shared by the lists, the forms and the dashboard.
list(APPEND NORVAK_CPP page/mensagem_falha.h page/mensagem_falha.cpp)
# The connection every screen that talks to the server is handed.
list(APPEND NORVAK_CPP page/logica_conectada.h page/logica_conectada.cpp)
# The list framework shared by the stock, production and dispatch lists: page logic, row sources,
# column definitions, sorting and search.
list(APPEND NORVAK_CPP
  page/lista/busca_linhas.h page/lista/busca_linhas.cpp
  page/lista/tabela_data_source.h page/lista/tabela_data_source.cpp
  page/lista/definicao_tabela.h
  page/lista/ordenacao_registros.h page/lista/ordenacao_registros.cpp
  page/lista/registros_data_source.h
  page/lista/lista_page_logica.h page/lista/lista_page_logica.cpp
)
list(APPEND NORVAK_QML
  page/lista/ListaPageBase.qml
  page/lista/TabelaPaginada.qml
  page/lista/PaginadorTabela.qml
  page/lista/CampoBuscaLista.qml
  page/lista/FaixaSemConexao.qml
)
# The reports of a list: generation, the PDF and CSV writers, and their screens.
list(APPEND NORVAK_CPP
  page/relatorio/escritor_relatorio.h
  page/relatorio/escritor_csv.h page/relatorio/escritor_csv.cpp
  page/relatorio/escritor_relatorio_pdf.h page/relatorio/escritor_relatorio_pdf.cpp
  page/relatorio/geracao_relatorio.h page/relatorio/geracao_relatorio.cpp
)
list(APPEND NORVAK_QML
  page/relatorio/MenuRelatorio.qml
  page/relatorio/ProgressoRelatorio.qml
  page/relatorio/RelatorioPronto.qml
)
# Labels of a list's materials: the sheets, the fields and the choice; the writer that draws them is
# taken by name from the module Norvak.Codigos (src/codigos/).
list(APPEND NORVAK_CPP
  page/etiqueta/campos_etiqueta.h
  page/etiqueta/modelo_etiqueta.h page/etiqueta/modelo_etiqueta.cpp
  page/etiqueta/escritor_etiquetas_modulo.h page/etiqueta/escritor_etiquetas_modulo.cpp
)
list(APPEND NORVAK_QML page/etiqueta/EscolhaEtiquetas.qml)
# The form framework: the page base, the movement forms' logic and the balance preview.
list(APPEND NORVAK_CPP
  page/persiste/persiste_page_logica.h page/persiste/persiste_page_logica.cpp
  page/persiste/movimento_persiste_logica.h page/persiste/movimento_persiste_logica.cpp
  page/persiste/previa_saldo.h page/persiste/previa_saldo.cpp
)
# The outbox's screens: the line of postings waiting, the screen of kept postings, and what reopens one
# in its form.
list(APPEND NORVAK_CPP
  page/fila/formulario_guardado.h page/fila/formulario_guardado.cpp
  page/fila/fila_data_source.h page/fila/fila_data_source.cpp
  page/fila/fila_lancamentos_page_logica.h page/fila/fila_lancamentos_page_logica.cpp
)
list(APPEND NORVAK_QML page/fila/LinhaFilaLancamentos.qml page/fila/FilaLancamentosPage.qml)
list(APPEND NORVAK_QML
  page/persiste/PersistePageBase.qml
  page/persiste/SaldoAposLancamento.qml
)
# The filter dialog of the lists.
list(APPEND NORVAK_CPP
  page/filtro/filtro_variant.h page/filtro/filtro_variant.cpp
  page/filtro/filtro_page_logica.h page/filtro/filtro_page_logica.cpp
)
list(APPEND NORVAK_QML page/filtro/FiltroPage.qml)
# Stock: the two lists and the two movement forms.
list(APPEND NORVAK_CPP
  page/estoque/material_data_source.h page/estoque/material_data_source.cpp
  page/estoque/estoque_lista_page_logica.h page/estoque/estoque_lista_page_logica.cpp
  page/estoque/estoque_persiste_page_logica.h page/estoque/estoque_persiste_page_logica.cpp
)
list(APPEND NORVAK_QML
  page/estoque/EstoqueListaPage.qml
  page/estoque/EstoqueLista2Page.qml
  page/estoque/EstoquePersistePageBase.qml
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
