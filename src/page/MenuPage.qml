import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Norvak

// The main menu: who is logged in, on which company and device, one entry per module the rights allow,
// and "Sair", which ends the program.
Page {
    id: pagina
    objectName: "MenuPage"
    Accessible.name: "Menu Principal"

    // Copied once when the screen is created; the rights are read again at each drawing.
    property string empresa
    property string codigoUsuario
    property string nomeUsuario
    property string ipLocal
    readonly property string semValor: "não informado"

    function textoOuMarca(valor) {
        return valor === null || valor === undefined || valor === "" ? semValor : String(valor)
    }

    Component.onCompleted: {
        empresa = textoOuMarca(Constantes.nomeEmpresaNova)
        codigoUsuario = textoOuMarca(Sessao.codigoUsuario)
        nomeUsuario = textoOuMarca(Sessao.nomeUsuario)
        ipLocal = textoOuMarca(Sessao.ipLocal)
    }

    background: Rectangle { color: Tema.fundo }

    component Divisor: Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: Tema.terciaria
    }

    // Names from the server may be of any length: one line each, whole in the tooltip.
    component LinhaTexto: RotuloElidido {
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        Layout.topMargin: 6
        Layout.bottomMargin: 6
        color: Tema.textoClaro
        font.pixelSize: 16
    }

    component EntradaMenu: ItemDelegate {
        id: entrada
        property int icone
        property color corIcone: Tema.verde
        property string rota
        Layout.fillWidth: true
        objectName: "entrada:" + text
        Accessible.name: text
        contentItem: RowLayout {
            spacing: 24
            Icone {
                codigo: entrada.icone
                color: entrada.corIcone
                Layout.preferredWidth: 28
                horizontalAlignment: Text.AlignHCenter
            }
            Label {
                text: entrada.text
                Accessible.ignored: true // the entry says it
                font.pixelSize: 17
                Layout.fillWidth: true
            }
        }
        onClicked: if (rota !== "") Navegacao.abrirRota(pagina.StackView.view, rota)
    }

    Flickable {
        id: lista
        anchors.fill: parent
        contentHeight: coluna.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: coluna
            width: lista.width
            spacing: 0

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: cabecalho.implicitHeight + 32
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0.0; color: Tema.fundo }
                    GradientStop { position: 1.0; color: Tema.verdeCabecalho }
                }
                ColumnLayout {
                    id: cabecalho
                    anchors.centerIn: parent
                    spacing: 6
                    Image {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.preferredWidth: 96
                        Layout.preferredHeight: 96
                        source: "qrc:/Norvak/assets/images/profile.png"
                        Accessible.role: Accessible.Graphic
                        Accessible.name: "Usuário"
                        fillMode: Image.PreserveAspectFit
                    }
                    Label {
                        Layout.alignment: Qt.AlignHCenter
                        text: "Menu Principal"
                        font.pixelSize: 26
                        font.bold: true
                        color: Tema.textoClaro
                    }
                    Label {
                        Layout.alignment: Qt.AlignHCenter
                        text: "NORVAK Sistemas"
                        font.pixelSize: 16
                        color: Tema.textoClaro
                    }
                }
            }
            Divisor {}
            LinhaTexto {
                objectName: "linhaEmpresa"
                text: "Empresa:  " + pagina.empresa
                font.pixelSize: 20
                Layout.topMargin: 12
            }
            LinhaTexto {
                objectName: "linhaUsuario"
                text: "Usuário:  " + pagina.codigoUsuario + " - " + pagina.nomeUsuario
            }
            LinhaTexto {
                objectName: "linhaIp"
                text: "IP: " + pagina.ipLocal
                Layout.bottomMargin: 12
            }
            LinhaFilaLancamentos { Layout.fillWidth: true; Layout.leftMargin: 8; Layout.bottomMargin: 8 }
            Divisor {}
            EntradaMenu {
                text: "Dashboard"
                icone: 0xF201
                rota: "/menu_dashboard"
                visible: Sessao.direitos.dashboard
                enabled: visible
            }
            EntradaMenu {
                text: "Estoque"
                icone: 0xE4C7
                rota: "/estoque/menu_estoque"
                visible: Sessao.direitos.estoque
                enabled: visible
            }
            EntradaMenu {
                text: "Produção"
                icone: 0xF275
                rota: "/producao/menu_producao"
                visible: Sessao.direitos.producao
                enabled: visible
            }
            EntradaMenu {
                text: "Expedição"
                icone: 0xF48B
                rota: "/expedicao/menu_expedicao"
                visible: Sessao.direitos.expedicao
                enabled: visible
            }
            Divisor {}
            EntradaMenu {
                text: "Sair"
                icone: 0xF011
                corIcone: Tema.vermelhoTexto
                rota: ""
                // Ends the whole program at once: no question, nothing stored, nothing sent.
                onClicked: Qt.exit(0)
            }
        }
    }
}
