import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Norvak

// The dashboard's stock region: the count of items with critical stock, which no query feeds yet.
PainelDashboard {
    id: regiao
    property var chamarEstoque: null

    objectName: "regiaoEstoque"
    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 10
        TituloDashboard { text: "Posição do Estoque" }
        DivisorDashboard {}
        Tile {
            objectName: "tileEstoque"
            Layout.fillWidth: true
            acao: regiao.chamarEstoque
            contentItem: RowLayout {
                spacing: 12
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Label {
                        Layout.fillWidth: true
                        text: "Itens com Estoque Crítico"
                        font.pixelSize: 14
                        color: Tema.secundaria
                        wrapMode: Text.Wrap
                    }
                    Label {
                        objectName: "contagemEstoqueCritico"
                        text: "0"
                        font.pixelSize: regiao.telaPequena ? 18 : 24
                        font.bold: true
                        color: Tema.textoClaro
                    }
                }
                Rectangle {
                    implicitWidth: 48
                    implicitHeight: 48
                    radius: 6
                    color: Tema.vermelho
                    Icone {
                        anchors.centerIn: parent
                        codigo: 0xF4DE
                        color: Tema.textoClaro
                    }
                }
            }
        }
    }
}
