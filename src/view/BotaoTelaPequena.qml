import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Norvak

// The small-screen form of an action button: an icon button whose caption is its tooltip (and its name
// for screen readers). Without an action it is disabled and greyed. A finger's target is 48 x 48, around
// the round 40-unit backdrop.
ToolButton {
    id: botao
    property int icone: 0
    property var acao: null
    property string legenda
    property color corIcone: Tema.textoClaro
    // A round backdrop behind the icon, for an icon that would not read on the bar beneath.
    property color corFundo: "transparent"

    enabled: typeof acao === "function"
    implicitWidth: 48
    implicitHeight: 48
    padding: 4
    topInset: 4
    bottomInset: 4
    leftInset: 4
    rightInset: 4
    Accessible.name: legenda
    ToolTip.text: legenda
    ToolTip.visible: legenda !== "" && (hovered || pressed)
    ToolTip.delay: 500
    onClicked: acao()

    background: Rectangle {
        implicitWidth: 40
        implicitHeight: 40
        radius: width / 2
        color: botao.corFundo
        opacity: botao.enabled ? 1 : 0.38
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Tema.textoClaro
            opacity: botao.down ? 0.2 : botao.hovered ? 0.08 : 0
        }
    }
    contentItem: Icone {
        codigo: botao.icone
        color: botao.enabled ? botao.corIcone : Tema.terciaria
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
