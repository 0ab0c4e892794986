import QtQuick
import Norvak

// The two-part background of the menu screens: a green-to-grey band over the upper two fifths.
Item {
    readonly property alias topHalf: topHalf

    Column {
        anchors.fill: parent
        Rectangle {
            id: topHalf
            width: parent.width
            height: parent.height * 2 / 5
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: ViewUtilLib.kitGradients2[0] }
                GradientStop { position: 1.0; color: ViewUtilLib.kitGradients2[1] }
            }
        }
        Rectangle {
            width: parent.width
            height: parent.height * 3 / 5
            color: Tema.fundo
        }
    }
}
