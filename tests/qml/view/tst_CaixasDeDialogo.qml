import QtQuick
import QtQuick.Controls
import QtTest
import Norvak

// The four system boxes and the correction notice, on a real window with a page stack.
Item {
    id: raiz
    width: 1280
    height: 800

    StackView {
        id: pilha
        anchors.fill: parent
        initialItem: Page { objectName: "telaBase" }
    }
    Component {
        id: formulario
        Page { objectName: "formulario"; property string entrada: "digitado" }
    }

    TestCase {
        id: teste
        name: "CaixasDeDialogo"
        when: windowShown

        property var chamadas: []

        function init() {
            chamadas = []
            raiz.Window.window.width = 1280
            tryCompare(raiz.Window.window, "width", 1280)
        }
        function cleanup() {
            const caixa = caixaAberta()
            if (caixa) {
                caixa.close()
                tryVerify(() => caixaAberta() === null)
            }
            pilha.pop(null)
        }

        // The box on display, or null once it has closed.
        function caixaAberta() {
            return CaixasDeDialogo.caixaAtual
        }
        function abrirEsperar(abrir) {
            abrir()
            tryVerify(() => caixaAberta() !== null && caixaAberta().opened, 2000, "a caixa não abriu")
            return caixaAberta()
        }
        function botoesDe(caixa) {
            const rodape = findChild(caixa.contentItem, "rodapeDialogo")
            const botoes = []
            for (let i = 0; i < rodape.children.length; ++i)
                if (rodape.children[i].text !== undefined)
                    botoes.push(rodape.children[i])
            return botoes
        }

        function test_tituloTextoImagemEBotoes_data() {
            const pasta = "qrc:/Norvak/assets/images/"
            return [
                { tag: "confirmação", abrir: () => CaixasDeDialogo.gerarDialogBoxConfirmacao(pilha.currentItem, null),
                  titulo: "Pergunta do Sistema", texto: "Desejar salvar as alterações?",
                  imagem: pasta + "dialog-question-icon.png", botoes: ["Sim", "Não"] },
                { tag: "informação", abrir: () => CaixasDeDialogo.gerarDialogBoxInformacao(pilha.currentItem, "QTDE LANÇAMENTO\n\n Deve ser informado valor maior que zero."),
                  titulo: "Informação do Sistema", texto: "QTDE LANÇAMENTO\n\n Deve ser informado valor maior que zero.",
                  imagem: pasta + "dialog-info-icon.png", botoes: ["Não"] },
                { tag: "erro", abrir: () => CaixasDeDialogo.gerarDialogBoxErro(pilha.currentItem, "Servidor fora do ar"),
                  titulo: "Erro no Sistema", texto: "Servidor fora do ar",
                  imagem: pasta + "dialog-error-icon.png", botoes: ["Não"] },
                { tag: "formulário alterado", abrir: () => CaixasDeDialogo.gerarDialogBoxFormAlterado(pilha.currentItem),
                  titulo: "Alterações não Concluídas", texto: "Deseja fechar o formulário e perder as alterações?",
                  imagem: pasta + "dialog-question-icon.png", botoes: ["Sim", "Não"] },
                { tag: "tipo desconhecido", abrir: () => CaixasDeDialogo.showDialogDesktop(pilha.currentItem, "x", null, 7, "T"),
                  titulo: "T", texto: "x", imagem: pasta + "dialog-info-icon.png", botoes: ["Não"] },
            ]
        }
        function test_tituloTextoImagemEBotoes(dado) {
            const caixa = abrirEsperar(dado.abrir)
            verify(caixa.modal)
            compare(findChild(caixa.contentItem, "tituloDialogo").text, dado.titulo)
            compare(findChild(caixa.contentItem, "textoMensagem").text, dado.texto)
            compare(String(findChild(caixa.contentItem, "imagemDialogo").source), dado.imagem)
            compare(findChild(caixa.contentItem, "imagemDialogo").status, Image.Ready)
            const botoes = botoesDe(caixa)
            compare(botoes.map(b => b.text), dado.botoes)
            compare(String(botoes[0].background.color), String(Tema.azul))
            if (botoes.length > 1)
                compare(String(botoes[1].background.color), String(Tema.vermelho))
            // The card is 400 wide, with the picture's circle centred on its upper edge.
            const cartao = findChild(caixa.contentItem, "corpoDialogoDesktop")
            const circulo = findChild(caixa.contentItem, "circuloImagem")
            compare(cartao.width, 400)
            compare(circulo.x + circulo.width / 2, cartao.width / 2)
            compare(circulo.y + circulo.height / 2, cartao.y)
        }

        function test_simFechaACaixaEDepoisRodaAAcao() {
            let caixaAbertaNaAcao = true
            const caixa = abrirEsperar(() => CaixasDeDialogo.gerarDialogBoxConfirmacao(pilha.currentItem, () => {
                caixaAbertaNaAcao = caixaAberta() !== null && caixaAberta().visible
                teste.chamadas.push("sim")
            }))
            const sim = botoesDe(caixa)[0]
            // The first button holds the focus, so Enter presses it.
            tryVerify(() => sim.activeFocus, 1000, "Sim sem o foco")
            keyClick(Qt.Key_Return)
            tryCompare(teste, "chamadas", ["sim"])
            verify(!caixaAbertaNaAcao, "a ação rodou com a caixa ainda aberta")
            tryVerify(() => caixaAberta() === null)
        }

        function test_outrasSaidasNaoRodamAAcao_data() {
            return [
                { tag: "Não", sair: (caixa) => mouseClick(botoesDe(caixa)[1]) },
                { tag: "barreira", sair: (caixa) => mouseClick(raiz, 10, 10) },
                { tag: "Escape", sair: (caixa) => keyClick(Qt.Key_Escape) },
            ]
        }
        function test_outrasSaidasNaoRodamAAcao(dado) {
            const caixa = abrirEsperar(() => CaixasDeDialogo.gerarDialogBoxConfirmacao(pilha.currentItem,
                                                                                     () => teste.chamadas.push("sim")))
            dado.sair(caixa)
            tryVerify(() => caixaAberta() === null, 2000, "a caixa não fechou")
            // A second box answered "Sim": its action runs after anything the first could still run.
            const depois = abrirEsperar(() => CaixasDeDialogo.gerarDialogBoxConfirmacao(pilha.currentItem,
                                                                                      () => teste.chamadas.push("depois")))
            mouseClick(botoesDe(depois)[0])
            tryCompare(teste, "chamadas", ["depois"])
        }

        function test_perguntaSemAcaoSoFecha() {
            const caixa = abrirEsperar(() => CaixasDeDialogo.gerarDialogBoxConfirmacao(pilha.currentItem, null))
            mouseClick(botoesDe(caixa)[0])
            tryVerify(() => caixaAberta() === null)
        }

        function test_informacaoFechaNoNao() {
            const caixa = abrirEsperar(() => CaixasDeDialogo.gerarDialogBoxInformacao(pilha.currentItem, "ok"))
            mouseClick(botoesDe(caixa)[0])
            tryVerify(() => caixaAberta() === null)
        }

        function test_erroLongoRolaInformacaoLongaCresce() {
            const linhas = []
            for (let i = 1; i <= 30; ++i)
                linhas.push("linha " + i)
            const texto = linhas.join("\n")

            let caixa = abrirEsperar(() => CaixasDeDialogo.gerarDialogBoxErro(pilha.currentItem, "curto"))
            const alturaErroCurto = caixa.height
            caixa.close()
            tryVerify(() => caixaAberta() === null)

            caixa = abrirEsperar(() => CaixasDeDialogo.gerarDialogBoxErro(pilha.currentItem, texto))
            const area = findChild(caixa.contentItem, "areaMensagem")
            compare(area.height, 100)
            verify(area.contentHeight > 100)
            compare(caixa.height, alturaErroCurto)
            area.contentY = area.contentHeight - area.height
            verify(area.contentY > 0)
            caixa.close()
            tryVerify(() => caixaAberta() === null)

            caixa = abrirEsperar(() => CaixasDeDialogo.gerarDialogBoxInformacao(pilha.currentItem, "curto"))
            const alturaInfoCurta = caixa.height
            caixa.close()
            tryVerify(() => caixaAberta() === null)
            caixa = abrirEsperar(() => CaixasDeDialogo.gerarDialogBoxInformacao(pilha.currentItem, linhas.slice(0, 10).join("\n")))
            verify(caixa.height > alturaInfoCurta + 100, "a caixa de informação não cresceu")
            const areaInfo = findChild(caixa.contentItem, "areaMensagem")
            compare(areaInfo.height, areaInfo.contentHeight)
        }

        function test_larguraDosBotoesPorJanela_data() {
            return [{ tag: "575", largura: 575, botao: 130 }, { tag: "576", largura: 576, botao: 150 },
                    { tag: "1280", largura: 1280, botao: 150 }]
        }
        function test_larguraDosBotoesPorJanela(dado) {
            raiz.Window.window.width = dado.largura
            tryCompare(raiz.Window.window, "width", dado.largura)
            const caixa = abrirEsperar(() => CaixasDeDialogo.gerarDialogBoxConfirmacao(pilha.currentItem, null))
            for (const botao of botoesDe(caixa))
                compare(botao.width, dado.botao)
            verify(caixa.width <= dado.largura)
        }

        // Answers too wide side by side on a phone ("Guardar para enviar depois") go one above the
        // other, inside the card; an error that asks for a choice shows its whole text.
        function test_respostasLongasEmpilhadasNoTelefone() {
            raiz.Window.window.width = 400
            tryCompare(raiz.Window.window, "width", 400)
            const linhas = []
            for (let i = 1; i <= 8; ++i)
                linhas.push("linha " + i)
            const caixa = abrirEsperar(() => CaixasDeDialogo.gerarDialogBoxGuardar(pilha.currentItem, linhas.join("\n"),
                                                                                   "", null))
            const cartao = findChild(caixa.contentItem, "corpoDialogoDesktop")
            const [guardar, fechar] = botoesDe(caixa)
            compare(guardar.text, "Guardar para enviar depois")
            for (const botao of [guardar, fechar]) {
                const noCartao = botao.mapToItem(cartao, 0, 0)
                verify(noCartao.x >= 0 && noCartao.x + botao.width <= cartao.width, botao.text + " fora do cartão")
            }
            verify(fechar.mapToItem(cartao, 0, 0).y >= guardar.mapToItem(cartao, 0, 0).y + guardar.height)
            compare(guardar.width, fechar.width)
            const area = findChild(caixa.contentItem, "areaMensagem")
            compare(area.height, area.contentHeight)
            verify(area.height > 100)
        }

        function test_formAlteradoSimFechaOFormulario() {
            const form = pilha.push(formulario)
            tryCompare(pilha, "busy", false)
            let caixa = abrirEsperar(() => CaixasDeDialogo.gerarDialogBoxFormAlterado(form))
            mouseClick(botoesDe(caixa)[1])  // Não: the form stays with its entries
            tryVerify(() => caixaAberta() === null)
            compare(pilha.depth, 2)
            compare(pilha.currentItem.entrada, "digitado")

            caixa = abrirEsperar(() => CaixasDeDialogo.gerarDialogBoxFormAlterado(form))
            mouseClick(botoesDe(caixa)[0])  // Sim: the box, then the form
            tryCompare(pilha, "depth", 1)
            compare(pilha.currentItem.objectName, "telaBase")
        }

        function test_snackBarVermelhoNaBaseEDepoisSome() {
            CaixasDeDialogo.showInSnackBar(pilha.currentItem)
            tryVerify(() => findChild(pilha.Overlay.overlay, "textoSnackBar") !== null)
            const texto = findChild(pilha.Overlay.overlay, "textoSnackBar")
            compare(texto.text, "Por favor, corrija os erros apresentados antes de continuar.")
            const aviso = CaixasDeDialogo.avisoAtual
            compare(String(aviso.background.color), String(Tema.vermelho))
            tryVerify(() => aviso.opened)
            compare(aviso.y + aviso.height, raiz.Window.window.height)
            // It does not block the screen: a box can still open above it.
            aviso.duracaoMs = 100
            tryVerify(() => CaixasDeDialogo.avisoAtual === null, 3000, "o aviso não saiu")
        }
    }
}
