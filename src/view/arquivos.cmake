list(APPEND NORVAK_QML
  view/Icone.qml
  view/BarraTitulo.qml
  view/CustomBackground.qml
  view/ProfileTile.qml
  view/MenuTituloGrupoMenuInterno.qml
)
list(APPEND NORVAK_QML_SINGLETONS
  view/Tema.qml
  view/ViewUtilLib.qml
  view/Navegacao.qml
)
list(APPEND NORVAK_QML
  view/TelaMenuInterno.qml
  view/CartaoGrupoMenu.qml
  view/MenuInternoBotao.qml
  view/MenuInternoBotoes.qml
)
