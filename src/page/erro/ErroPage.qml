import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Norvak

// The page for a route name that the table does not know; it only closes back.
TelaMenuInterno {
    id: pagina
    objectName: "ErroPage"

    property string textoStatus
    property string textoErro
    property string textoMensagem
    readonly property bool telaPequena: Biblioteca.isTelaPequena(width)
    readonly property alias actionMenuGrupoErro: actionMenuGrupoErro

    titulo: "Erro  <- (voltar)"
    subtitulo: "Página de Erro"

    function escapar(texto) {
        return String(texto).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }

    Pane {
        id: actionMenuGrupoErro
        Layout.fillWidth: true
        Material.background: Tema.ambarClaro
        Material.elevation: 4

        ColumnLayout {
            anchors.left: parent.left
            anchors.right: parent.right
            spacing: 8

            MenuTituloGrupoMenuInterno {
                titulo: "Ocorreu um Erro"
                Layout.fillWidth: true
            }
            Item {
                objectName: "caixaImagemErro"
                Layout.fillWidth: true
                Layout.preferredHeight: pagina.telaPequena ? 180 : 200
                Image {
                    anchors.fill: parent
                    anchors.margins: 8
                    source: "qrc:/Norvak/assets/images/dialog-error-icon.png"
                    fillMode: Image.PreserveAspectFit
                }
            }
            Repeater {
                model: [["Status: ", pagina.textoStatus], ["Erro: ", pagina.textoErro],
                        ["Mensagem: ", pagina.textoMensagem]]
                delegate: Label {
                    required property var modelData
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    textFormat: Text.StyledText
                    color: "#3E2723"
                    font.pixelSize: 16
                    text: "<b>" + modelData[0] + "</b>" + pagina.escapar(modelData[1])
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Item { Layout.fillWidth: true }
                Button {
                    objectName: "botaoFechar"
                    text: "Fechar"
                    Material.background: Tema.vermelho
                    Material.foreground: Tema.textoClaro
                    Accessible.name: "Reportar erro"
                    onClicked: pagina.fechar()
                }
            }
        }
    }
}
