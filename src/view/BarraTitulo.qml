import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Norvak

// The title bar of a screen: the back arrow and the title, black on the green.
ToolBar {
    id: barra
    property string titulo
    property bool mostrarVoltar: true
    signal voltar()

    Material.foreground: Tema.textoEscuro
    // Material draws an elevation's shadow through a layer: an offscreen texture of the whole bar and
    // a pass over it on every frame, in memory of its own on a software renderer. The shadow is a
    // plain gradient under the bar instead.
    Material.elevation: 0
    Rectangle {
        parent: barra
        anchors.top: parent.bottom
        width: parent.width
        height: 4
        gradient: Gradient {
            GradientStop { position: 0; color: Tema.sombraBarra }
            GradientStop { position: 1; color: "transparent" }
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 4
        ToolButton {
            visible: barra.mostrarVoltar
            objectName: "botaoVoltar"
            contentItem: Icone { codigo: 0xf060; color: Tema.textoEscuro; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
            Accessible.name: "Voltar"
            onClicked: barra.voltar()
        }
        RotuloElidido {
            text: barra.titulo
            font.pixelSize: 20
            font.bold: true
            color: Tema.textoEscuro
            Layout.fillWidth: true
            Layout.leftMargin: barra.mostrarVoltar ? 0 : 16
        }
    }
}
