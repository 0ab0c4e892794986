import QtQuick
import QtQuick.Layouts
import Norvak

// The button row of a group: botao1 then botao2, each a description or absent (null), spread evenly.
RowLayout {
    id: linha

    property var botao1: null
    property var botao2: null
    readonly property var botoes: [botao1, botao2].filter(b => b !== null && b !== undefined)

    spacing: 0

    Repeater {
        model: linha.botoes
        delegate: Item {
            required property var modelData
            Layout.fillWidth: true
            implicitHeight: botao.implicitHeight
            MenuInternoBotao {
                id: botao
                anchors.horizontalCenter: parent.horizontalCenter
                titulo: modelData.titulo
                icone: modelData.icone
                corCirculo: modelData.corCirculo
                rota: modelData.rota
            }
        }
    }
}
