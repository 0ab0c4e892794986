import QtQuick
import Norvak

// The filter button of the list screens (getBotaoFiltro): an icon button "Aplicar Filtro" on a small
// window, a raised "Filtro [F11]" otherwise; it switches when the window crosses 575 units.
Loader {
    id: botao
    property var acao: null
    // The window width that chooses the form; the window's own unless set.
    property real larguraJanela: Window.width
    readonly property bool telaPequena: Biblioteca.isTelaPequena(larguraJanela)
    readonly property int icone: 0xf0b0

    sourceComponent: telaPequena ? pequeno : grande
    Component {
        id: pequeno
        BotaoTelaPequena { objectName: "botaoFiltro"; icone: botao.icone; acao: botao.acao; legenda: "Aplicar Filtro" }
    }
    Component {
        id: grande
        BotaoTelaGrande { objectName: "botaoFiltro"; icone: botao.icone; acao: botao.acao; legenda: "Filtro [F11]" }
    }
}
