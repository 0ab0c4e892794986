import QtQuick
import QtQuick.Controls
import QtTest
import Norvak

// Function keys reach only the screen that is active, and nothing reaches a screen under a box.
Item {
    id: raiz
    width: 1280
    height: 800

    property var recebidos: []

    component TelaComAtalhos: Page {
        id: tela
        property string nome
        property var mapa: []
        function tratarAcoesAtalhos(intent) { raiz.recebidos.push(nome + ":" + intent.tipo) }
        DetectorAtalhos { tela: tela; atalhos: tela.mapa }
    }

    StackView {
        id: pilha
        anchors.fill: parent
        initialItem: TelaComAtalhos { nome: "lista"; mapa: AtalhosDesktopWeb.getAtalhosListaPage() }
    }
    Component {
        id: formulario
        TelaComAtalhos { nome: "form"; mapa: AtalhosDesktopWeb.getAtalhosPersistePage() }
    }
    Component {
        id: semTratador
        Page { DetectorAtalhos { atalhos: AtalhosDesktopWeb.getAtalhosListaPage() } }
    }
    Component {
        id: painel
        TelaComAtalhos { nome: "painel"; mapa: [] }
    }

    TestCase {
        name: "Atalhos"
        when: windowShown

        function initTestCase() {
            raiz.Window.window.requestActivate()
            tryVerify(() => raiz.Window.active, 3000, "janela sem foco")
        }
        function init() { raiz.recebidos = [] }
        function cleanup() {
            const caixa = CaixasDeDialogo.caixaAtual
            if (caixa) {
                caixa.close()
                tryVerify(() => CaixasDeDialogo.caixaAtual === null)
            }
            pilha.pop(null)
            tryCompare(pilha, "busy", false)
        }
        // keyClick hands each key to the window, and a shortcut runs within that delivery: nothing a
        // key could still trigger is pending when this returns, so a screen that must receive nothing
        // is checked at once. What must arrive is awaited all the same (tryCompare).
        function teclar(teclas) {
            for (const tecla of teclas)
                keyClick(tecla)
        }

        function test_mapaDaListaEntregaSuasTeclas() {
            teclar([Qt.Key_F2, Qt.Key_F8, Qt.Key_F11, Qt.Key_F9, Qt.Key_F12])
            tryCompare(raiz, "recebidos", ["lista:" + AtalhoTelaType.Inserir, "lista:" + AtalhoTelaType.Imprimir,
                                           "lista:" + AtalhoTelaType.Filtrar])
        }

        function test_soATelaDoTopoRecebe() {
            pilha.push(formulario)
            tryCompare(pilha, "busy", false)
            teclar([Qt.Key_F11, Qt.Key_F2, Qt.Key_F9, Qt.Key_F12])
            tryCompare(raiz, "recebidos", ["form:" + AtalhoTelaType.Excluir, "form:" + AtalhoTelaType.Salvar])
            raiz.recebidos = []
            pilha.pop()
            tryCompare(pilha, "busy", false)
            teclar([Qt.Key_F11, Qt.Key_F12])
            tryCompare(raiz, "recebidos", ["lista:" + AtalhoTelaType.Filtrar])
        }

        function test_nadaChegaSobUmaCaixa() {
            CaixasDeDialogo.gerarDialogBoxInformacao(pilha.currentItem, "aberta")
            tryVerify(() => CaixasDeDialogo.caixaAtual && CaixasDeDialogo.caixaAtual.opened)
            teclar([Qt.Key_F11, Qt.Key_F2, Qt.Key_F8])
            compare(raiz.recebidos, [])
            CaixasDeDialogo.caixaAtual.close()
            tryVerify(() => CaixasDeDialogo.caixaAtual === null)
            teclar([Qt.Key_F11])
            tryCompare(raiz, "recebidos", ["lista:" + AtalhoTelaType.Filtrar])
        }

        function test_painelSemMapaNaoRecebe() {
            pilha.push(painel)
            tryCompare(pilha, "busy", false)
            teclar([Qt.Key_F2, Qt.Key_F8, Qt.Key_F9, Qt.Key_F11, Qt.Key_F12])
            compare(raiz.recebidos, [])
        }

        function test_telaSemTratadorAvisaNoLog() {
            pilha.push(semTratador)
            tryCompare(pilha, "busy", false)
            ignoreWarning(new RegExp("atalhos: a tela não trata atalhos"))
            teclar([Qt.Key_F11])
        }

        function test_intentsDoMesmoTipoSaoIguais() {
            const mapa = AtalhosDesktopWeb.getAtalhosListaPage()
            compare(mapa.map(a => a.tecla), ["F2", "F8", "F11"])
            verify(mapa[2].intent == AtalhosDesktopWeb.intent(AtalhoTelaType.Filtrar))
            verify(mapa[2].intent != AtalhosDesktopWeb.intent(AtalhoTelaType.Salvar))
            compare(mapa[2].intent.tipo, AtalhoTelaType.Filtrar)
        }
    }
}
