import QtQuick
import QtQuick.Controls
import Norvak

// The header tile of the menu screens.
Column {
    property string subtitulo
    spacing: 4
    topPadding: 16
    bottomPadding: 16

    Label {
        anchors.horizontalCenter: parent.horizontalCenter
        text: "NORVAK Sistemas"
        font.bold: true
        font.pixelSize: 22
        color: Tema.textoClaro
    }
    Label {
        anchors.horizontalCenter: parent.horizontalCenter
        text: parent.subtitulo
        font.pixelSize: 16
        color: Tema.textoClaro
    }
}
