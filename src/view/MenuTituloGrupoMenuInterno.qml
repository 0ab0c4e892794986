import QtQuick
import QtQuick.Controls
import Norvak

// The title band of a group card: the accent green on a dark band, readable on any card colour.
Rectangle {
    property string titulo
    implicitHeight: 48
    radius: 4
    color: Tema.cartaoEscuro

    Label {
        anchors.centerIn: parent
        text: parent.titulo
        color: Tema.verde
        font.bold: true
        font.pixelSize: 18
    }
}
