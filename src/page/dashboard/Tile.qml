import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Norvak

// A raised tile around a content; a tap shows the ripple and runs the action.
ItemDelegate {
    id: tile
    property var acao: null
    property color cor: Tema.cartaoClaro
    readonly property bool tocavel: acao !== null
    padding: 12
    hoverEnabled: tocavel
    focusPolicy: tocavel ? Qt.StrongFocus : Qt.NoFocus
    onClicked: if (tocavel) acao()
    background: Rectangle {
        color: tile.cor
        radius: 6
        layer.enabled: true
        layer.effect: ElevationEffect { elevation: tile.tocavel && tile.down ? 6 : 2 }
        Ripple {
            width: parent.width
            height: parent.height
            clipRadius: 6
            visible: tile.tocavel
            pressed: tile.pressed
            anchor: tile
            active: tile.down || tile.visualFocus || tile.hovered
            color: tile.Material.rippleColor
        }
    }
}
