import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Norvak

// The server address screen: address and port of the company's ERP server, kept in the preferences.
Page {
    id: pagina
    Accessible.name: "Configurar servidor"
    objectName: "PageConfigIP"

    readonly property alias logica: logica

    PageConfigIPLogica {
        id: logica
        onFechar: if (pagina.StackView.status === StackView.Active) pagina.StackView.view.pop()
    }
    Component.onCompleted: logica.getCredential()

    background: Rectangle { color: Tema.fundo }

    Flickable {
        id: rolagem
        anchors.fill: parent
        contentHeight: Math.max(coluna.implicitHeight + 48, height)
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: coluna
            width: Math.min(rolagem.width - 48, 480)
            x: (rolagem.width - width) / 2
            y: Math.max(24, (rolagem.height - implicitHeight) / 2)
            spacing: 16

            Image {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(coluna.width, 360)
                Layout.preferredHeight: Layout.preferredWidth / 3
                source: "qrc:/Norvak/assets/images/norvak_light.png"
                Accessible.role: Accessible.Graphic
                Accessible.name: "NORVAK"
                fillMode: Image.PreserveAspectFit
            }
            TextField {
                id: campoEndereco
                objectName: "campoEndereco"
                Layout.fillWidth: true
                implicitHeight: 48
                placeholderText: "Informe o endereço do Servidor"
                text: logica.endereco
                onTextEdited: { logica.endereco = text; logica.configuracaoChanged() }
                inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhUrlCharactersOnly
                Accessible.name: "Endereço - Servidor"
                Label {
                    text: "Endereço - Servidor"
                    color: Tema.verde
                    font.pixelSize: 12
                    anchors.bottom: parent.top
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                TextField {
                    id: campoPorta
                    objectName: "campoPorta"
                    Layout.fillWidth: true
                    implicitHeight: 48
                    Layout.topMargin: 12
                    placeholderText: "Porta do Servidor"
                    maximumLength: 6
                    text: logica.porta
                    onTextEdited: { logica.porta = text; logica.configuracaoChanged() }
                    inputMethodHints: Qt.ImhDigitsOnly
                    Accessible.name: "Porta - Servidor"
                    Label {
                        text: "Porta - Servidor"
                        color: Tema.verde
                        font.pixelSize: 12
                        anchors.bottom: parent.top
                    }
                }
                Label {
                    objectName: "contadorPorta"
                    Layout.alignment: Qt.AlignRight
                    text: campoPorta.length + "/" + campoPorta.maximumLength
                    font.pixelSize: 12
                    color: Tema.secundaria
                }
            }
            Switch {
                objectName: "chaveSeguro"
                Layout.fillWidth: true
                text: "Conexão segura (HTTPS)"
                checked: logica.seguro
                onToggled: logica.seguro = checked
            }
            Button {
                id: botaoLimparChave
                objectName: "botaoLimparChave"
                Layout.fillWidth: true
                visible: logica.seguro
                enabled: logica.temChaveFixada
                flat: true
                text: "Esquecer a identidade confiada deste servidor"
                // In two lines on a phone rather than cut short.
                contentItem: Label {
                    text: botaoLimparChave.text
                    font: botaoLimparChave.font
                    color: botaoLimparChave.enabled ? botaoLimparChave.Material.foreground
                                                    : botaoLimparChave.Material.hintTextColor
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: logica.limparChaveFixada()
            }
            OpcoesLeitor {
                Layout.fillWidth: true
                Layout.topMargin: 8
            }
            BotaoDestaque {
                objectName: "botaoGravar"
                Layout.fillWidth: true
                text: "Gravar"
                enabled: logica.lido
                onClicked: logica.salvaTudo()
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: "Informe o endereço do Servidor da sua Empresa"
                color: Tema.secundaria
            }
        }
    }
}
