import QtQuick
import QtQuick.Controls
import QtTest
import Norvak

// The filter dialog over a page stack, as the list screens open it.
Item {
    id: raiz
    width: 800
    height: 600

    property var respostas: []

    StackView { id: pilha; anchors.fill: parent; initialItem: Page { objectName: "Lista" } }
    Component { id: componente; FiltroPage {} }

    TestCase {
        name: "FiltroPage"
        when: windowShown

        readonly property var colunasEstoque: ["Material", "Estoque", "Descrição", "Cód.Extra"]
        readonly property var colunasDespacho: ["Pedido", "Dt.Pedido", "Cliente", "Razão Social", "Valor", "Observação"]

        function init() { raiz.respostas = [] }
        function cleanup() { pilha.pop(null); tryCompare(pilha, "busy", false) }

        // Keys reach only the active window.
        function ativar() {
            const janela = raiz.Window.window
            if (!janela.active) {
                janela.requestActivate()
                tryVerify(() => janela.active, 2000, "a janela não voltou a ficar ativa")
            }
        }
        function abrir(titulo, colunaPadrao, colunas, exibirPeriodo) {
            ativar()
            const dialogo = pilha.push(componente, { titulo: titulo, colunaPadrao: colunaPadrao, colunas: colunas,
                                                     exibirPeriodo: exibirPeriodo })
            dialogo.concluido.connect((filtro) => raiz.respostas.push(filtro))
            tryCompare(pilha, "busy", false)
            return dialogo
        }
        function hoje() { return Qt.formatDate(Calendario.hojeMeiaNoite(), "yyyy-MM-dd") }

        function test_enterLogoAoAbrir() {
            const dialogo = abrir("Materiais - Filtro", "Descrição", colunasEstoque, false)
            const entrada = findChild(findChild(dialogo, "campoValor"), "entrada")
            tryVerify(() => entrada.activeFocus, 2000, "o valor não recebeu o cursor")
            verify(!findChild(dialogo, "dataInicial").visible)
            ativar()
            keyClick(Qt.Key_Return)
            tryCompare(pilha, "depth", 1)
            tryCompare(pilha, "busy", false)
            compare(raiz.respostas.length, 1)
            const f = raiz.respostas[0]
            compare([f.campo, f.valor, f.operador, f.dataInicial, f.dataFinal], ["2", "", "cont", hoje(), hoje()])
        }

        function test_colunaEscolhidaEAMesmaRespostaPelaLupa() {
            const dialogo = abrir("Materiais - Filtro", "Descrição", colunasEstoque, false)
            const coluna = findChild(dialogo, "campoColuna")
            compare(coluna.valor, "Descrição")
            // The menu opens on the current column, also with the pointer resting where it was clicked.
            mouseClick(coluna.caixa)
            tryVerify(() => coluna.caixa.popup.opened)
            mouseMove(coluna.caixa, coluna.caixa.width / 2, coluna.caixa.height / 2)
            compare(coluna.caixa.highlightedIndex, 2)
            verify(findChild(coluna.caixa.popup.contentItem, "opcao:Descrição").highlighted)
            verify(!findChild(coluna.caixa.popup.contentItem, "opcao:Material").highlighted)
            const opcao = findChild(coluna.caixa.popup.contentItem, "opcao:Cód.Extra")
            verify(opcao)
            mouseClick(opcao)
            tryCompare(coluna, "valor", "Cód.Extra")
            // After the pick the value field has the focus again: typing goes there at once.
            const entrada = findChild(findChild(dialogo, "campoValor"), "entrada")
            tryVerify(() => entrada.activeFocus, 2000, "o valor não recebeu o cursor de volta")
            mouseClick(coluna.caixa)
            tryVerify(() => coluna.caixa.popup.opened)
            compare(coluna.caixa.highlightedIndex, 3)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !coluna.caixa.popup.visible)
            tryVerify(() => entrada.activeFocus, 2000, "o valor não recebeu o cursor de volta")
            ativar()
            keyClick("r")
            ativar()
            keyClick("1")
            mouseClick(findChild(dialogo.header, "botaoConfirmarFiltro"))
            tryCompare(pilha, "depth", 1)
            compare(raiz.respostas[0].campo, "3")
            compare(raiz.respostas[0].valor, "r1")
        }

        function test_deixarSemConfirmarNaoDevolveNada() {
            abrir("Produção - Filtro", "Descrição", colunasEstoque, false)
            pilha.pop()
            tryVerify(() => raiz.respostas.length === 1, 2000, "o diálogo não concluiu")
            compare(raiz.respostas[0], null)
            const dialogo = abrir("Produção - Filtro", "Descrição", colunasEstoque, false)
            mouseClick(findChild(dialogo.header, "botaoFecharFiltro"))
            tryVerify(() => raiz.respostas.length === 2, 2000, "o diálogo não concluiu")
            compare(raiz.respostas[1], null)
        }

        function test_periodoDoDespacho() {
            const dialogo = abrir("Despachar - Filtro", "Pedido", colunasDespacho, true)
            compare(findChild(dialogo, "campoColuna").valor, "Pedido")
            const inicial = findChild(dialogo, "dataInicial")
            verify(inicial.visible)
            verify(findChild(dialogo, "dataFinal").visible)
            // A day picked for the start goes into the filter; a double tap (no date) keeps the day.
            inicial.aoSelecionarData(new Date(2024, 0, 31))
            inicial.aoSelecionarData(null)
            compare(findChild(inicial, "textoData").text, "Wed, 31 / Jan / 2024")
            mouseClick(findChild(dialogo.header, "botaoConfirmarFiltro"))
            tryCompare(pilha, "depth", 1)
            const f = raiz.respostas[0]
            compare([f.campo, f.dataInicial, f.dataFinal, f.operador], ["0", "2024-01-31", hoje(), "cont"])
        }
    }
}
