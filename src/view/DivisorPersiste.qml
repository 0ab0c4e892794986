import QtQuick
import Norvak

// A divider line between the rows of a form.
Item {
    property color cor: Tema.divisor
    implicitHeight: 17
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 1
        color: parent.cor
    }
}
