import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Norvak

// A transient notice across the bottom of the window, white text on red; it neither takes the
// focus nor blocks the screen, and is gone when its time is up.
Popup {
    id: aviso

    property string texto
    // The usual display time of a notice.
    property int duracaoMs: 4000

    // Across the bottom of the calling screen (its `parent`).
    x: 0
    y: parent ? parent.height - height : 0
    width: parent ? parent.width : 0
    modal: false
    focus: false
    closePolicy: Popup.NoAutoClose
    padding: 16
    topPadding: 14
    bottomPadding: 14

    background: Rectangle { color: Tema.vermelho }
    contentItem: Label {
        objectName: "textoSnackBar"
        text: aviso.texto
        wrapMode: Text.Wrap
        font.pixelSize: 14
        color: Tema.textoClaro
    }

    Timer {
        running: aviso.opened
        interval: aviso.duracaoMs
        onTriggered: aviso.close()
    }
}
