import QtQuick
import QtQuick.Controls
import QtTest
import Norvak
import NorvakTeste

Item {
    id: raiz
    width: 1280
    height: 800

    StackView { id: pilha; anchors.fill: parent; initialItem: Page { objectName: "MenuPrincipal" } }

    TestCase {
        name: "MenusModulo"
        when: windowShown

        function init() { SessaoTeste.limpar() }
        function cleanup() { pilha.pop(null) }

        function abrir(rota) {
            const pagina = Navegacao.abrirRota(pilha, rota)
            tryCompare(pilha, "busy", false)
            return pagina
        }
        function botoes(pagina) {
            const titulos = []
            const procurar = (item) => {
                if (item.objectName && item.objectName.startsWith("botaoMenu:"))
                    titulos.push(item.titulo + " -> " + item.rota)
                for (let i = 0; i < item.children.length; ++i)
                    procurar(item.children[i])
            }
            procurar(pagina)
            return titulos
        }

        function test_menuEstoquePorDireito_data() {
            return [
                { tag: "100", codigo: "100", botoes: ["Consulta Estoque -> /estoquelista"] },
                { tag: "101", codigo: "101", botoes: ["Almoxarifado -> /estoquelista2"] },
                { tag: "110", codigo: "110", botoes: ["Prod.Acabado -> /estoquelista"] },
                { tag: "111", codigo: "111", botoes: ["Prod.Acabado -> /estoquelista", "Almoxarifado -> /estoquelista2"] },
                { tag: "1000 (mais longo)", codigo: "1000", botoes: ["Prod.Acabado -> /estoquelista", "Almoxarifado -> /estoquelista2"] },
                { tag: "ausente", codigo: null, botoes: ["Prod.Acabado -> /estoquelista", "Almoxarifado -> /estoquelista2"] },
            ]
        }
        function test_menuEstoquePorDireito(dado) {
            SessaoTeste.definir("moduloEstoque", dado.codigo)
            const pagina = abrir("/estoque/menu_estoque")
            compare(pagina.objectName, "MenuCadastroEstoque")
            compare(botoes(pagina), dado.botoes)
            compare(pagina.header.titulo, "Menu - Estoque")
        }

        function test_menusFixos_data() {
            return [
                { tag: "producao", rota: "/producao/menu_producao", titulo: "Menu - Produção", botoes: ["Lista Produções -> /producaolista"] },
                { tag: "expedicao", rota: "/expedicao/menu_expedicao", titulo: "Menu - Expedição", botoes: ["Despachar Pedido -> /despacharpedidolista"] },
            ]
        }
        function test_menusFixos(dado) {
            const pagina = abrir(dado.rota)
            compare(botoes(pagina), dado.botoes)
            compare(pagina.header.titulo, dado.titulo)
        }

        function test_botaoAbreSuaRotaEVoltaAoMenu() {
            SessaoTeste.definir("moduloEstoque", "101")
            const pagina = abrir("/estoque/menu_estoque")
            const botao = findChild(pagina, "botaoMenu:Almoxarifado")
            verify(botao)
            compare(Navegacao.pilhaDe(botao), pilha)
            mouseClick(botao)
            tryCompare(pilha, "depth", 3)
            tryCompare(pilha, "busy", false)
            const esperada = Rotas.definirRotas("/estoquelista2").pagina
            compare(String(pilha.currentItem.objectName) !== "", true)
            verify(esperada.endsWith(pilha.currentItem.objectName + ".qml"), esperada + " / " + pilha.currentItem.objectName)
            pilha.pop()
            tryCompare(pilha, "busy", false)
            verify(pilha.currentItem === pagina)
            mouseClick(findChild(pagina.header, "botaoVoltar"))
            tryCompare(pilha, "depth", 1)
            compare(pilha.currentItem.objectName, "MenuPrincipal")
        }

        function test_rotaVaziaNaoAbreNada() {
            const pagina = abrir("/producao/menu_producao")
            compare(Navegacao.abrirJanela(pagina, ""), null)
            compare(pilha.depth, 2)
        }
    }
}
