import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Norvak

// The login over the current screen when the server has ended the session: the user's name is
// filled in and fixed, only the password is asked; whatever was typed in the screens below stays.
// Closes when the server accepts the login (Sessao.sessaoRetomada).
Popup {
    id: reentrada
    objectName: "ReentradaPopup"

    anchors.centerIn: Overlay.overlay
    width: Math.min(420, (parent ? parent.width : 420) - 32)
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.NoAutoClose
    Overlay.modal: Rectangle { color: Tema.sombraModal }
    background: Rectangle { color: Tema.cartaoEscuro; radius: 12; border.color: Tema.terciaria }

    LoginPageLogica {
        id: logica
        onInformar: (mensagem) => CaixasDeDialogo.gerarDialogBoxInformacao(conteudo, mensagem)
        onAvisarErro: (mensagem) => CaixasDeDialogo.gerarDialogBoxErro(conteudo, mensagem)
        onPerguntarConfianca: (servidor, impressao) =>
            CaixasDeDialogo.gerarDialogBoxConfianca(conteudo, servidor, impressao, () => logica.confiarServidor())
    }
    Connections {
        target: Sessao
        function onSessaoRetomada() { reentrada.close() }
    }
    onAboutToShow: {
        logica.getCredential()
        logica.senha = ""
        logica.loginChanged()
    }
    onOpened: campoSenha.forceActiveFocus()

    contentItem: ColumnLayout {
        id: conteudo
        spacing: 14
        Label {
            Layout.fillWidth: true
            text: "A sessão terminou"
            color: Tema.verde
            font.pixelSize: 20
            font.bold: true
        }
        Label {
            Layout.fillWidth: true
            text: "Entre de novo para continuar de onde parou."
            color: Tema.textoClaro
            wrapMode: Text.Wrap
        }
        CampoRotulado {
            rotulo: "Usuário"
            Layout.fillWidth: true
            TextField {
                objectName: "campoUsuarioReentrada"
                width: parent.width
                implicitHeight: 48
                Accessible.name: "Usuário"
                text: logica.usuario
                readOnly: true
            }
        }
        CampoRotulado {
            rotulo: "Senha"
            Layout.fillWidth: true
            TextField {
                id: campoSenha
                objectName: "campoSenhaReentrada"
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
                objectName: "botaoLoginReentrada"
                anchors.fill: parent
                visible: !logica.carregando
                text: "LOGIN"
                font.bold: true
                onClicked: logica.pressionarLogin()
            }
            BusyIndicator {
                anchors.centerIn: parent
                visible: logica.carregando
                running: visible
            }
        }
    }
}
