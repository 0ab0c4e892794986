import QtQuick
import QtQuick.Controls
import Norvak

// The keyboard inside the window, where no other draws one on a touch screen (Biblioteca
// .tecladoNaJanela): at the window's foot while a field takes text, below the window's edge otherwise,
// above the popups too (a dialog's field types into it). `ocupado` is the room it takes from the
// screens while it shows; 0 otherwise, and always on a desktop.
Item {
    id: raiz

    readonly property bool aberto: painel.item !== null && painel.item.active
    readonly property real ocupado: aberto ? painel.item.height : 0

    parent: Overlay.overlay
    z: 1000
    anchors.fill: parent

    Loader {
        id: painel
        objectName: "tecladoNaJanela"
        width: parent.width
        y: raiz.aberto ? parent.height - height : parent.height
        active: Biblioteca.tecladoNaJanela
        source: "qrc:/Norvak/view/PainelTeclado.qml"
    }
}
