import QtQuick
import QtQuick.Controls
import Norvak

// The start screen after the splash. The login form arrives with the access screens.
Page {
    objectName: "LoginPage"
    background: Rectangle { color: Tema.fundo }

    Column {
        anchors.centerIn: parent
        spacing: 16
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            source: "qrc:/Norvak/assets/images/norvak_light.png"
            width: Math.min(360, pagina.width - 32)
            fillMode: Image.PreserveAspectFit
            readonly property Item pagina: parent.parent
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "NORVAK Sistemas"
            font.pixelSize: 24
            font.bold: true
        }
    }
}
