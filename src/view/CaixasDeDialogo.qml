pragma Singleton
import QtQuick
import QtQuick.Controls
import Norvak

// The system boxes and the correction notice. Every operation shows its box over the window of the
// calling screen `tela` and returns at once: no box returns an answer. What "Sim" does is handed in as
// `acao` (a function without arguments), which runs after the box has closed. A box opened here is
// deleted once closed; a screen may also declare its own CaixaDialogo and open it.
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

    readonly property Component componenteCaixa: Component { CaixaDialogo {} }
    readonly property Component componenteAviso: Component { AvisoSnackBar {} }
    readonly property LoggingCategory categoriaLog: LoggingCategory { name: "norvak.tela" }

    // The picture of a kind; a kind outside the three gets the information picture.
    function definirImagemDialogo(tipo) {
        const pasta = "qrc:/Norvak/assets/images/"
        if (tipo === TipoCaixaDialogo.Pergunta)
            return pasta + "dialog-question-icon.png"
        if (tipo === TipoCaixaDialogo.Erro)
            return pasta + "dialog-error-icon.png"
        return pasta + "dialog-info-icon.png"
    }
    // The buttons of a kind, left to right: [{texto, papel ("sim"/"nao"), cor ("azul"/"vermelho")}].
    // A question has "Sim" (blue) and "Não" (red); the other kinds one blue "Não" that only acknowledges.
    function getBotoesRodapeDialogoDesktop(tipo) {
        if (tipo === TipoCaixaDialogo.Pergunta)
            return [{ texto: "Sim", papel: "sim", cor: "azul" }, { texto: "Não", papel: "nao", cor: "vermelho" }]
        return [{ texto: "Não", papel: "nao", cor: "azul" }]
    }

    // The builder behind the four boxes: a modal box, closed by its buttons, a tap on the barrier,
    // Escape or back; only "Sim" runs `acao`, after closing.
    function showDialogDesktop(tela, mensagem, acao, tipo, titulo) {
        return abrir(tela, componenteCaixa, { mensagem: mensagem, acao: acao, tipo: tipo, titulo: titulo })
    }
    function gerarDialogBoxConfirmacao(tela, acao) {
        return showDialogDesktop(tela, mensagemConfirmacao, acao, TipoCaixaDialogo.Pergunta, tituloPergunta)
    }
    function gerarDialogBoxInformacao(tela, mensagem) {
        return showDialogDesktop(tela, mensagem, null, TipoCaixaDialogo.Informacao, tituloInformacao)
    }
    function gerarDialogBoxErro(tela, mensagem) {
        return showDialogDesktop(tela, mensagem, null, TipoCaixaDialogo.Erro, tituloErro)
    }
    // "Sim" closes the box and then the topmost screen of the calling screen's stack (the form
    // itself), without asking the form again.
    function gerarDialogBoxFormAlterado(tela) {
        return abrir(tela, componenteCaixa, { mensagem: mensagemFormAlterado, tipo: TipoCaixaDialogo.Pergunta,
                                              titulo: tituloFormAlterado, fecharTela: true })
    }
    // The red correction notice at the bottom of the window for a few seconds; a new one replaces it.
    function showInSnackBar(tela) {
        if (avisoAtual)
            avisoAtual.close()
        avisoAtual = abrir(tela, componenteAviso, { texto: mensagemSnackBar })
        return avisoAtual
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
