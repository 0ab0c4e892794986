import QtQuick
import QtQuick.Controls
import Norvak

// The save action of a form's title bar (getBotoesAppBarPersistePage): a white save icon, as an icon
// button "Salvar" on a small window and a raised "Salvar [F12]" otherwise.
Loader {
    id: botao
    property var acao: null
    property real larguraJanela: Window.width
    readonly property bool telaPequena: Biblioteca.isTelaPequena(larguraJanela)
    readonly property int icone: 0xf0c7

    sourceComponent: telaPequena ? pequeno : grande
    Component {
        id: pequeno
        BotaoTelaPequena {
            objectName: "botaoSalvar"
            icone: botao.icone
            acao: botao.acao
            legenda: "Salvar"
            corIcone: Tema.textoClaro
            corFundo: Tema.fundo
        }
    }
    Component {
        id: grande
        BotaoTelaGrande {
            objectName: "botaoSalvar"
            icone: botao.icone
            acao: botao.acao
            legenda: "Salvar [F12]"
            corFundo: Tema.fundo
            corTexto: Tema.textoClaro
            corIcone: Tema.textoClaro
        }
    }
}
