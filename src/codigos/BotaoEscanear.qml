import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtMultimedia
import Norvak
import Norvak.Codigos

// "Escanear": opens the camera view of a list. On a small window it is always there and stands out
// (phones read with their camera); on a large one it shows only when the computer has a camera.
Loader {
    id: botao
    property var acao: null
    property real larguraJanela: Window.width
    readonly property bool telaPequena: Biblioteca.isTelaPequena(larguraJanela)
    readonly property int icone: 0xf02a

    MediaDevices { id: dispositivos }

    active: telaPequena || dispositivos.videoInputs.length > 0
    sourceComponent: telaPequena ? pequeno : grande
    Component {
        id: pequeno
        BotaoDestaque {
            objectName: "botaoEscanear"
            text: "Escanear"
            icon.width: 0
            enabled: typeof botao.acao === "function"
            onClicked: botao.acao()
            contentItem: Row {
                spacing: 8
                Icone { codigo: botao.icone; color: Tema.textoEscuro; anchors.verticalCenter: parent.verticalCenter }
                Label { text: "Escanear"; font.bold: true; color: Tema.textoEscuro; anchors.verticalCenter: parent.verticalCenter }
            }
        }
    }
    Component {
        id: grande
        BotaoTelaGrande { objectName: "botaoEscanear"; icone: botao.icone; acao: botao.acao; legenda: "Escanear" }
    }
}
