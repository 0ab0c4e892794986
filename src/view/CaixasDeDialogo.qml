pragma Singleton
import QtQuick
import QtQuick.Controls

// The system boxes and the correction notice. Every operation shows its box over the window of the
// calling screen `tela` and returns at once: no box returns an answer. What "Sim" does is handed in as
// `acao` (a function without arguments), which runs after the box has closed. A box opened here is
// deleted once closed; a screen may also declare its own CaixaDialogo and open it.
//
// This file does not import Norvak and makes its boxes from their files once it exists: Qt's type
// loader makes every file that imports the module wait for all of the module's singletons, so a
// singleton that imported it, or named a type whose file does, would wait for itself (and Navegacao).
QtObject {
    id: caixas

    readonly property string tituloPergunta: "Pergunta do Sistema"
    readonly property string tituloInformacao: "Informação do Sistema"
    readonly property string tituloErro: "Erro no Sistema"
    readonly property string tituloFormAlterado: "Alterações não Concluídas"
    readonly property string mensagemConfirmacao: "Desejar salvar as alterações?"
    readonly property string mensagemFormAlterado: "Deseja fechar o formulário e perder as alterações?"
    readonly property string mensagemSnackBar: "Por favor, corrija os erros apresentados antes de continuar."

    // The box on display and the notice on display (for the picture tour and the tests); each box
    // sets the first while it is open.
    property Popup caixaAtual: null
    property Popup avisoAtual: null

    // Made from their files the first time one opens, not when the window starts.
    property Component componenteCaixa: null
    property Component componenteAviso: null
    readonly property LoggingCategory categoriaLog: LoggingCategory { name: "norvak.tela" }

    // The builder behind the four boxes: a modal box of a TipoCaixaDialogo kind, closed by its buttons,
    // a tap on the barrier, Escape or back; only "Sim" runs `acao`, after closing.
    function showDialogDesktop(tela, mensagem, acao, tipo, titulo) {
        return abrir(tela, caixa(), { mensagem: mensagem, acao: acao, tipo: tipo, titulo: titulo })
    }
    function gerarDialogBoxConfirmacao(tela, acao) {
        return abrir(tela, caixa(), { mensagem: mensagemConfirmacao, acao: acao, nomeTipo: "Pergunta",
                                      titulo: tituloPergunta })
    }
    function gerarDialogBoxInformacao(tela, mensagem) {
        return abrir(tela, caixa(), { mensagem: mensagem, nomeTipo: "Informacao", titulo: tituloInformacao })
    }
    function gerarDialogBoxErro(tela, mensagem) {
        return abrir(tela, caixa(), { mensagem: mensagem, nomeTipo: "Erro", titulo: tituloErro })
    }
    // "Sim" closes the box and then the topmost screen of the calling screen's stack (the form
    // itself), without asking the form again.
    function gerarDialogBoxFormAlterado(tela) {
        return abrir(tela, caixa(), { mensagem: mensagemFormAlterado, nomeTipo: "Pergunta",
                                      titulo: tituloFormAlterado, fecharTela: true })
    }
    // The trust question for a server whose certificate no known authority vouches for: its name
    // and its key's fingerprint; "Confiar neste servidor" runs `acao`.
    function gerarDialogBoxConfianca(tela, servidor, impressao, acao) {
        const mensagem = "O servidor " + servidor + " apresentou um certificado que nenhuma autoridade "
                       + "conhecida confirma.\n\nImpressão da chave pública (SHA-256):\n" + impressao
                       + "\n\nConfira-a com o administrador do servidor antes de confiar."
        return abrir(tela, caixa(), { mensagem: mensagem, acao: acao, nomeTipo: "Pergunta",
                                      titulo: "Servidor não reconhecido",
                                      textosResposta: ["Confiar neste servidor", "Cancelar"] })
    }
    // A failed posting that may be kept for later: the failure, what keeping means (`aviso`, may be
    // empty), and "Guardar para enviar depois", which runs `acao`.
    function gerarDialogBoxGuardar(tela, mensagem, aviso, acao) {
        return abrir(tela, caixa(), { mensagem: aviso ? mensagem + "\n\n" + aviso : mensagem, acao: acao,
                                      nomeTipo: "Erro", titulo: tituloErro,
                                      textosResposta: ["Guardar para enviar depois", "Fechar"] })
    }
    // The red correction notice at the bottom of the window for a few seconds; a new one replaces it.
    function showInSnackBar(tela) {
        if (avisoAtual)
            avisoAtual.close()
        avisoAtual = abrir(tela, aviso(), { texto: mensagemSnackBar })
        return avisoAtual
    }

    function caixa() {
        if (!componenteCaixa)
            componenteCaixa = Qt.createComponent("CaixaDialogo.qml")
        return componenteCaixa
    }
    function aviso() {
        if (!componenteAviso)
            componenteAviso = Qt.createComponent("AvisoSnackBar.qml")
        return componenteAviso
    }

    // Any popup of the kit (a box, a notice, the date picker) from its component, over the window of
    // `tela`; deleted once closed.
    function abrir(tela, componente, propriedades) {
        if (!tela || !tela.Window.window) {
            console.warn(categoriaLog, "caixa sem tela numa janela: nada a mostrar")
            return null
        }
        const popup = componente.createObject(tela, propriedades)
        if (!popup) {
            console.warn(categoriaLog, "caixa não criada:", componente.errorString())
            return null
        }
        // Deleted later, so that the popup's own onClosed runs to its end first.
        popup.closed.connect(popup.destroy)
        popup.open()
        return popup
    }
}
