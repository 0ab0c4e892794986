import QtQuick
import QtQuick.Controls
import Norvak

// Shown during the start-up wait: the opening picture and the three texts; no controls.
Page {
    id: pagina
    objectName: "SplashScreenPage"
    // The window's own colour is the background: a rectangle over the whole window would be one more
    // thing for the first frame to draw.
    background: null

    Item {
        id: area
        anchors.fill: parent

        Column {
            id: conteudo
            anchors.centerIn: parent
            spacing: 12
            // Scaled down as a whole when the window is smaller than the content.
            scale: Math.min(1, area.width / (implicitWidth + 32), area.height / (implicitHeight + 32))

            Item {
                id: caixaAnimacao
                width: 400
                height: 400
                anchors.horizontalCenter: parent.horizontalCenter

                Image {
                    id: abertura
                    objectName: "aberturaSplash"
                    anchors.fill: parent
                    source: "qrc:/Norvak/assets/images/splash.png"
                    // Decoded beside the first frame, not before it: the picture fades in from nothing.
                    asynchronous: true
                    fillMode: Image.PreserveAspectCrop
                    opacity: 0
                    scale: 0.6

                    ParallelAnimation {
                        running: true
                        NumberAnimation { target: abertura; property: "opacity"; to: 1; duration: 1200; easing.type: Easing.OutCubic }
                        NumberAnimation { target: abertura; property: "scale"; to: 1; duration: 1600; easing.type: Easing.OutBack }
                        RotationAnimation { target: abertura; from: -90; to: 0; duration: 1600; easing.type: Easing.OutCubic }
                    }
                }
            }
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "NORVAK Sistemas - Estoque/Produção"
                font.pixelSize: 34
                font.bold: true
                color: Tema.textoClaro
            }
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Bem-vindo! Aguarde um momento."
                font.pixelSize: 20
                font.bold: true
                color: Tema.textoClaro
            }
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                // The version of the build itself (Aplicacao::configurar), the one that --version prints.
                text: "versão " + Qt.application.version + " - Dezembro/2023"
                font.pixelSize: 14
                color: Tema.textoClaro
            }
        }
    }

    // The splash ignores input.
    MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; preventStealing: true }
}
