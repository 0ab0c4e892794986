import QtQuick
import QtQuick.Controls
import QtTest
import Norvak

Item {
    id: raiz
    width: 1280
    height: 800

    StackView {
        id: pilha
        anchors.fill: parent
        initialItem: Page { objectName: "telaDeBaixo"; property string marca: "intacta" }
    }

    TestCase {
        name: "ErroPage"
        when: windowShown

        function cleanup() { pilha.pop(null) }

        function textosDe(pagina) {
            const textos = []
            const procurar = (item) => {
                if (item.text !== undefined && typeof item.text === "string")
                    textos.push(item.text)
                for (let i = 0; i < item.children.length; ++i)
                    procurar(item.children[i])
            }
            procurar(pagina)
            if (pagina.header) procurar(pagina.header)
            return textos
        }

        function test_rotaDesconhecidaMostraOsTresTextos_data() {
            return [{ tag: "desconhecida", rota: "/nada" }, { tag: "maiusculas", rota: "/MENU" },
                    { tag: "barra final", rota: "/menu/" }]
        }
        function test_rotaDesconhecidaMostraOsTresTextos(dado) {
            const pagina = Navegacao.abrirRota(pilha, dado.rota)
            tryCompare(pilha, "busy", false)
            compare(pagina.objectName, "ErroPage")
            const textos = textosDe(pagina).join("\n")
            verify(textos.indexOf("<b>Status: </b>Página não encontrada") >= 0, textos)
            verify(textos.indexOf("<b>Erro: </b>Página não encontrada") >= 0, textos)
            verify(textos.indexOf("<b>Mensagem: </b>Clique no botão voltar ou fechar") >= 0, textos)
            verify(textos.indexOf("Erro  <- (voltar)") >= 0, textos)
            verify(textos.indexOf("Ocorreu um Erro") >= 0, textos)
            verify(textos.indexOf("Página de Erro") >= 0, textos)
        }

        function test_fecharVoltaParaATelaDeBaixo_data() {
            return [{ tag: "Fechar", botao: "botaoFechar" }, { tag: "seta", botao: "botaoVoltar" }]
        }
        function test_fecharVoltaParaATelaDeBaixo(dado) {
            const base = pilha.currentItem
            const pagina = Navegacao.abrirRota(pilha, "/inexistente")
            tryCompare(pilha, "busy", false)
            const botao = findChild(dado.botao === "botaoVoltar" ? pagina.header : pagina, dado.botao)
            verify(botao, dado.botao)
            if (dado.botao === "botaoFechar")
                compare(botao.Accessible.name, "Reportar erro")
            mouseClick(botao)
            tryCompare(pilha, "depth", 1)
            verify(pilha.currentItem === base)
            compare(base.marca, "intacta")
        }

        function test_caixaDaImagemPorTamanhoDeTela() {
            const pagina = Navegacao.abrirRota(pilha, "/nada")
            tryCompare(pilha, "busy", false)
            compare(findChild(pagina, "caixaImagemErro").height, 200)
            raiz.width = 400
            tryCompare(findChild(pagina, "caixaImagemErro"), "height", 180)
            raiz.width = 1280
        }
    }
}
