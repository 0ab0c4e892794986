list(APPEND NORVAK_QML
  view/Icone.qml
  view/RotuloElidido.qml
  view/BotaoDestaque.qml
  view/BarraTitulo.qml
  view/CustomBackground.qml
  view/ProfileTile.qml
  view/MenuTituloGrupoMenuInterno.qml
)
list(APPEND NORVAK_QML_SINGLETONS
  view/Tema.qml
  view/Navegacao.qml
)
list(APPEND NORVAK_QML
  view/TelaMenuInterno.qml
  view/CartaoGrupoMenu.qml
  view/MenuInternoBotao.qml
  view/MenuInternoBotoes.qml
)
list(APPEND NORVAK_QML view/CampoRotulado.qml view/ToqueDuranteTransicao.qml)
# The keyboard on a touch screen: the field typed into stays in sight; Qt Virtual Keyboard in the
# window where the platform draws none.
list(APPEND NORVAK_QML view/TecladoNaJanela.qml view/PainelTeclado.qml view/CampoAcimaDoTeclado.qml)
# The shared screen kit: grid, input formatters, date text, box kinds.
list(APPEND NORVAK_CPP
  view/grade_responsiva.h view/grade_responsiva.cpp
  view/item_disposicao.h view/item_disposicao.cpp
  view/pilha_vertical.h view/pilha_vertical.cpp
  view/coluna_grade.h view/coluna_grade.cpp
  view/linha_grade.h view/linha_grade.cpp
  view/mascara_moeda.h view/mascara_moeda.cpp
  view/upper_case_texto_formatado.h view/upper_case_texto_formatado.cpp
  view/formato_data.h view/formato_data.cpp
  view/tipo_caixa_dialogo.h
  view/calendario.h view/calendario.cpp
)
list(APPEND NORVAK_QML
  view/CaixaDialogo.qml
  view/BotaoDialogo.qml
  view/AvisoSnackBar.qml
  view/BotaoTelaGrande.qml
  view/BotaoTelaPequena.qml
  view/BotaoFiltro.qml
  view/BotoesNavigationBarListaPage.qml
  view/BotoesAppBarPersistePage.qml
  view/DetectorAtalhos.qml
  view/DecoracaoCampo.qml
  view/CampoTexto.qml
  view/CampoMoeda.qml
  view/SeletorData.qml
  view/DatePickerItem.qml
  view/ContainerGrade.qml
  view/CampoSelecao.qml
  view/CampoSomenteLeitura.qml
  view/LegendaObrigatorio.qml
  view/DivisorPersiste.qml
)
list(APPEND NORVAK_QML_SINGLETONS
  view/WidgetsInput.qml
  view/CaixasDeDialogo.qml
)
