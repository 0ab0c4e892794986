import QtQuick
import QtQuick.Controls
import Norvak

// The keyboard inside the window, where no other draws one on a touch screen (Biblioteca
// .tecladoNaJanela): at the window's foot, above the popups too (a dialog's field types into it).
// Its height is the room it takes from the screens while it shows; 0 otherwise, and always on a
// desktop.
Item {
    id: raiz

    readonly property real ocupado: painel.item && painel.item.active ? painel.item.height : 0

    parent: Overlay.overlay
    z: 1000
    anchors.left: parent ? parent.left : undefined
    anchors.right: parent ? parent.right : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    height: ocupado

    Loader {
        id: painel
        objectName: "tecladoNaJanela"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        active: Biblioteca.tecladoNaJanela
        source: "qrc:/Norvak/view/PainelTeclado.qml"
    }
}
