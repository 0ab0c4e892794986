import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Norvak

// The start screen after the splash: user and password against the ERP server, then the main menu.
Page {
    id: pagina
    Accessible.name: "Login"
    objectName: "LoginPage"

    readonly property alias logica: logica

    LoginPageLogica {
        id: logica
        onInformar: (mensagem) => CaixasDeDialogo.gerarDialogBoxInformacao(pagina, mensagem)
        onAvisarErro: (mensagem) => CaixasDeDialogo.gerarDialogBoxErro(pagina, mensagem)
        onPerguntarConfianca: (servidor, impressao) =>
            CaixasDeDialogo.gerarDialogBoxConfianca(pagina, servidor, impressao, () => logica.confiarServidor())
        // Only when the login screen is still the one on display.
        onEntrou: if (pagina.StackView.status === StackView.Active) Navegacao.abrirRota(pagina.StackView.view, "/menu")
    }
    // Shown before, as the start screen: a later activation is a return from the main menu.
    property bool jaExibida: false
    // Back from the main menu: that session is over. Showing the start screen ends nothing (a program
    // that opens a window of the client after its own login keeps that session).
    StackView.onActivated: {
        if (jaExibida)
            logica.sair()
        jaExibida = true
    }
    Component.onCompleted: {
        logica.getCredential()
        logica.getPegaNumeroIP()
    }

    background: Rectangle { color: Tema.fundo }

    Flickable {
        id: loginBody
        anchors.fill: parent
        contentHeight: Math.max(coluna.implicitHeight + 48, height)
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: coluna
            width: Math.min(loginBody.width - 48, 480)
            x: (loginBody.width - width) / 2
            y: Math.max(24, (loginBody.height - implicitHeight) / 2)
            spacing: 14

            ColumnLayout {
                id: loginHeader
                Layout.fillWidth: true
                spacing: 8
                Image {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: Math.min(coluna.width, 360)
                    Layout.preferredHeight: Layout.preferredWidth / 3
                    source: "qrc:/Norvak/assets/images/norvak_light.png"
                    Accessible.role: Accessible.Graphic
                    Accessible.name: "NORVAK"
                    fillMode: Image.PreserveAspectFit
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: "Bem vindo ao NORVAK Sistemas"
                    color: Tema.verde
                    font.pixelSize: 26
                    font.bold: true
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    Layout.fillWidth: true
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: "Faça o login para continuar"
                    color: Tema.secundaria
                    font.pixelSize: 16
                }
            }

            ColumnLayout {
                id: loginFields
                Layout.fillWidth: true
                Layout.topMargin: 12
                spacing: 22

                CampoRotulado {
                    rotulo: "Usuário"
                    Layout.fillWidth: true
                    TextField {
                        objectName: "campoUsuario"
                        width: parent.width
                        implicitHeight: 48
                        Accessible.name: "Usuário"
                        placeholderText: "Informe seu nome de usuário"
                        text: logica.usuario
                        onTextEdited: logica.usuario = text
                        inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                    }
                }
                CampoRotulado {
                    rotulo: "Senha"
                    Layout.fillWidth: true
                    TextField {
                        objectName: "campoSenha"
                        width: parent.width
                        implicitHeight: 48
                        placeholderText: "Informe sua senha"
                        echoMode: TextInput.Password
                        passwordCharacter: "•"
                        // Qt 6.4 says no name for a password field, whatever is set: a screen reader says its
                        // role ("senha") and its description, the hint "Informe sua senha".
                        Accessible.name: "Senha"
                        text: logica.senha
                        onTextEdited: logica.senha = text
                        inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText | Qt.ImhSensitiveData
                    }
                }
                Item {
                    Layout.fillWidth: true
                    implicitHeight: 48
                    BotaoDestaque {
                        objectName: "botaoLogin"
                        anchors.fill: parent
                        visible: !logica.carregando
                        text: "LOGIN"
                        font.bold: true
                        onClicked: logica.pressionarLogin()
                    }
                    BusyIndicator {
                        objectName: "progressoLogin"
                        anchors.centerIn: parent
                        visible: logica.carregando
                        running: visible
                    }
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: "Entre na sua conta"
                    color: Tema.secundaria
                }
            }
        }
    }

    RoundButton {
        objectName: "botaoConfiguracao"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        width: 60
        height: 60
        highlighted: true
        Accessible.name: "Configurar servidor"
        contentItem: Icone { codigo: 0xf013; color: Tema.textoEscuro; font.pixelSize: 24; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
        onClicked: Navegacao.abrirRota(pagina.StackView.view, "/config_ip")
    }
}
