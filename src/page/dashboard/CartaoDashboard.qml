import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Norvak

// A plain card of the dashboard's grid. Side by side with another (the "xl" width class), it takes the
// other's height if that is taller.
Pane {
    property Pane vizinho: null
    readonly property real alturaPropria: contentHeight + topPadding + bottomPadding
    readonly property bool telaPequena: Biblioteca.isTelaPequena(Window.width)
    readonly property bool ladoALado: Biblioteca.classeLargura(Window.width) === "xl"
    Material.background: Tema.cartaoMedio
    Material.elevation: 1
    padding: telaPequena ? 10 : 14
    implicitHeight: Math.max(alturaPropria, ladoALado && vizinho ? vizinho.alturaPropria : 0)
}
