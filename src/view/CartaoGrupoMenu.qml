import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Norvak

// The dark group card of a module menu: its title band over its button row.
Pane {
    id: cartao
    property string titulo
    property var botao1: null
    property var botao2: null

    Layout.fillWidth: true
    Material.background: Tema.cartaoEscuro
    Material.elevation: 4

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 12
        MenuTituloGrupoMenuInterno {
            titulo: cartao.titulo
            Layout.fillWidth: true
        }
        MenuInternoBotoes {
            botao1: cartao.botao1
            botao2: cartao.botao2
            Layout.fillWidth: true
            Layout.bottomMargin: 8
        }
    }
}
