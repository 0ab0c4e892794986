import QtQuick
import Norvak

// The two-part background of the menu screens: a green-to-grey band over the upper two fifths that
// fades into the plain dark grey below.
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
                GradientStop { position: 0.0; color: Tema.kitGradients2[0] }
                GradientStop { position: 1.0; color: Tema.kitGradients2[1] }
            }
            // The band's lower half fades into the plain part instead of ending on a hard edge.
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: parent.height / 2
                gradient: Gradient {
                    GradientStop { position: 0.0; color: Qt.rgba(Tema.fundo.r, Tema.fundo.g, Tema.fundo.b, 0) }
                    GradientStop { position: 1.0; color: Tema.fundo }
                }
            }
        }
        Rectangle {
            width: parent.width
            height: parent.height * 3 / 5
            color: Tema.fundo
        }
    }
}
