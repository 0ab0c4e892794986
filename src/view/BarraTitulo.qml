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
