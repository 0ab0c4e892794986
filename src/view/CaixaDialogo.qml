import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Norvak

// One system box over the calling screen, its `parent` (opened by CaixasDeDialogo.showDialogDesktop,
// or declared by a screen and opened with open()):
// a dark card 400 units wide (less on a phone, where the window keeps a margin), with the kind's
// picture in a circle on its upper edge, the title, a divider, the message and the buttons at the
// bottom right. "Sim" closes the box and then runs `acao` (and, with `fecharTela`, closes the topmost
// screen of the calling screen's stack); every other way out (the other button, a tap on the
// barrier, Escape or back) only closes it. While open it is CaixasDeDialogo.caixaAtual.
Popup {
    id: caixa

    property string titulo
    property string mensagem
    // The kind may also be given by its name ("Pergunta"), as CaixasDeDialogo does.
    property string nomeTipo: "Informacao"
    property int tipo: TipoCaixaDialogo[nomeTipo]
    // Runs after the box has closed, when the user chose "Sim"; may be null.
    property var acao: null
    property bool fecharTela: false
    property bool confirmado: false

    readonly property real raioImagem: 44
    readonly property real larguraJanela: parent ? parent.Window.width : 0
    readonly property real alturaJanela: parent ? parent.Window.height : 0
    readonly property bool telaPequena: Biblioteca.isTelaPequena(larguraJanela)
    // A question may name its two answers itself: [text of "Sim", text of "Não"].
    property var textosResposta: null
    readonly property var botoes: textosResposta
                                  ? [{ texto: textosResposta[0], papel: "sim", cor: "azul" },
                                     { texto: textosResposta[1], papel: "nao", cor: "vermelho" }]
                                  : getBotoesRodapeDialogoDesktop(tipo)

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

    function responder(papel) {
        confirmado = papel === "sim"
        close()
    }

    anchors.centerIn: Overlay.overlay
    width: Math.min(400, larguraJanela - 80)
    modal: true
    dim: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: null
    Overlay.modal: Rectangle { color: Tema.sombraModal }

    onAboutToShow: {
        confirmado = false
        CaixasDeDialogo.caixaAtual = caixa
    }
    onOpened: {
        const primeiro = rodape.children[0]
        if (primeiro)
            primeiro.forceActiveFocus()
    }
    LoggingCategory { id: categoriaLog; name: "norvak.tela" }

    onClosed: {
        if (CaixasDeDialogo.caixaAtual === caixa)
            CaixasDeDialogo.caixaAtual = null
        const tela = parent
        if (!confirmado)
            return
        if (fecharTela) {
            const pilha = Navegacao.pilhaDe(tela)
            if (pilha && pilha.depth > 1)
                pilha.pop()
            else
                console.warn(categoriaLog, "caixa de alterações: nenhuma tela para fechar")
        }
        if (typeof acao === "function")
            acao()
    }

    contentItem: Item {
        objectName: "caixaDialogo"
        implicitHeight: caixa.raioImagem + cartao.height

        Rectangle {
            id: cartao
            objectName: "corpoDialogoDesktop"
            y: caixa.raioImagem
            width: parent.width
            height: corpo.y + corpo.implicitHeight + 16
            radius: 12
            color: Tema.cartaoEscuro
            border.color: Tema.terciaria

            ColumnLayout {
                id: corpo
                x: 16
                y: caixa.raioImagem + 4
                width: parent.width - 32
                spacing: 12

                Label {
                    objectName: "tituloDialogo"
                    Layout.fillWidth: true
                    text: caixa.titulo
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.pixelSize: 20
                    font.bold: true
                    color: Tema.textoClaro
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 1
                    color: Tema.verde
                    opacity: 0.6
                }
                Flickable {
                    id: areaMensagem
                    objectName: "areaMensagem"
                    Layout.fillWidth: true
                    // An error text scrolls inside 100 units; other texts, and an error that asks the
                    // user to choose between answers of its own, make the box taller, up to what the
                    // window can show.
                    Layout.preferredHeight: caixa.tipo === TipoCaixaDialogo.Erro && !caixa.textosResposta
                                            ? 100
                                            : Math.min(medidaMensagem.implicitHeight, caixa.alturaMaximaMensagem)
                    contentHeight: textoMensagem.implicitHeight
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    // Decided on the text laid out at the full width: the scroll bar's room then narrows
                    // the text without deciding again whether it scrolls.
                    interactive: medidaMensagem.implicitHeight > height + 1
                    ScrollBar.vertical: ScrollBar {
                        policy: areaMensagem.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                    }
                    Label {
                        id: medidaMensagem
                        visible: false
                        width: areaMensagem.width
                        text: caixa.mensagem
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: textoMensagem.font
                    }
                    Label {
                        id: textoMensagem
                        objectName: "textoMensagem"
                        // Clear of the scroll bar when the text scrolls.
                        width: areaMensagem.width - (areaMensagem.interactive ? 14 : 0)
                        text: caixa.mensagem
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        font.pixelSize: 16
                        color: Tema.textoClaro
                    }
                }
                // Side by side at the right; one above the other, full width, when they do not fit
                // (a long answer on a phone).
                GridLayout {
                    id: rodape
                    objectName: "rodapeDialogo"
                    readonly property real larguraMinima: caixa.telaPequena ? 130 : 150
                    readonly property bool cabemLadoALado: {
                        let soma = columnSpacing * (botoesRodape.count - 1)
                        for (let i = 0; i < botoesRodape.count; ++i)
                            soma += Math.max(larguraMinima, botoesRodape.itemAt(i) ? botoesRodape.itemAt(i).implicitWidth : 0)
                        return soma <= corpo.width
                    }
                    Layout.alignment: Qt.AlignRight
                    Layout.fillWidth: !cabemLadoALado
                    Layout.topMargin: 4
                    columns: cabemLadoALado ? botoesRodape.count : 1
                    columnSpacing: 8
                    rowSpacing: 8
                    Repeater {
                        id: botoesRodape
                        model: caixa.botoes
                        delegate: BotaoDialogo {
                            required property var modelData
                            objectName: "botao" + modelData.texto
                            text: modelData.texto
                            cor: Tema[modelData.cor]
                            Layout.preferredWidth: Math.max(rodape.larguraMinima, implicitWidth)
                            Layout.fillWidth: !rodape.cabemLadoALado
                            onClicked: caixa.responder(modelData.papel)
                        }
                    }
                }
            }
        }

        // The kind's picture, in a circle centred on the card's upper edge.
        Rectangle {
            objectName: "circuloImagem"
            anchors.horizontalCenter: parent.horizontalCenter
            width: caixa.raioImagem * 2
            height: width
            radius: width / 2
            color: Tema.cartaoEscuro
            border.color: Tema.terciaria
            Image {
                objectName: "imagemDialogo"
                anchors.fill: parent
                anchors.margins: 6
                source: caixa.definirImagemDialogo(caixa.tipo)
                fillMode: Image.PreserveAspectFit
                smooth: true
                mipmap: true
            }
        }
    }

    // Room left for a growing message: the window less the picture, title, divider, buttons and margins.
    readonly property real alturaMaximaMensagem: Math.max(100, alturaJanela - 300)
}
