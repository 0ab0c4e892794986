import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Norvak

// The notice of a read across the bottom of its screen (its `parent`): a check on green when the
// code was found or counted, a cross on red when it was not. It neither takes the focus nor blocks
// the screen, so the next read can follow at once; each read replaces the last one's notice.
Popup {
    id: aviso
    objectName: "avisoLeitura"

    property bool acerto: true
    property string texto

    function mostrar(acertou, mensagem) {
        acerto = acertou
        texto = mensagem
        open()
        prazo.restart()
    }

    x: 0
    y: parent ? parent.height - height : 0
    width: parent ? parent.width : 0
    modal: false
    focus: false
    closePolicy: Popup.NoAutoClose
    padding: 16
    topPadding: 14
    bottomPadding: 14

    background: Rectangle { color: aviso.acerto ? Tema.verdeCabecalho : Tema.vermelho }
    contentItem: RowLayout {
        spacing: 12
        Icone {
            codigo: aviso.acerto ? 0xf00c : 0xf00d
            font.pixelSize: 18
        }
        Label {
            objectName: "textoAvisoLeitura"
            Layout.fillWidth: true
            text: aviso.texto
            wrapMode: Text.Wrap
            font.pixelSize: 14
            color: Tema.textoClaro
        }
    }

    Timer {
        id: prazo
        interval: aviso.acerto ? 2500 : 4000
        onTriggered: aviso.close()
    }
}
