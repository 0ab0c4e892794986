import QtQuick
import Norvak

// The bottom-bar buttons of the list screens (getBotoesNavigationBarListaPage): the filter button,
// then the report button, disabled while it has no action.
Row {
    id: botoes
    property var acao: null
    property var acaoRelatorio: null
    property real larguraJanela: Window.width
    readonly property bool telaPequena: Biblioteca.isTelaPequena(larguraJanela)
    readonly property int iconeRelatorio: 0xf1c1

    spacing: 8
    BotaoFiltro { acao: botoes.acao; larguraJanela: botoes.larguraJanela }
    Loader {
        sourceComponent: botoes.telaPequena ? pequeno : grande
        Component {
            id: pequeno
            BotaoTelaPequena { objectName: "botaoRelatorio"; icone: botoes.iconeRelatorio; legenda: "Relatório PDF"; acao: botoes.acaoRelatorio }
        }
        Component {
            id: grande
            BotaoTelaGrande { objectName: "botaoRelatorio"; icone: botoes.iconeRelatorio; legenda: "Relatório [F8]"; acao: botoes.acaoRelatorio }
        }
    }
}
