import QtQuick
import QtQuick.Controls
import QtTest
import Norvak
import NorvakTeste

Item {
    id: raiz
    width: 1280
    height: 800

    StackView { id: pilha; anchors.fill: parent }

    TestCase {
        name: "MenuPage"
        when: windowShown

        function init() {
            SessaoTeste.limpar()
            SessaoTeste.definirEmpresa("Metalúrgica Exemplo")
        }
        function cleanup() { pilha.clear() }

        function abrirMenu() {
            const pagina = Navegacao.abrirRota(pilha, "/menu")
            tryCompare(pilha, "busy", false)
            compare(pagina.objectName, "MenuPage")
            return pagina
        }

        function entradasVisiveis(pagina) {
            return ["Dashboard", "Estoque", "Produção", "Expedição", "Sair"].filter(
                nome => findChild(pagina, "entrada:" + nome).visible)
        }

        function test_direitos_data() {
            return [
                { tag: "todos", direitos: ["1", "111", "1", "1"], visiveis: ["Dashboard", "Estoque", "Produção", "Expedição", "Sair"] },
                { tag: "nenhum ausente", direitos: [null, null, null, null], visiveis: ["Sair"] },
                { tag: "vazios", direitos: ["", "", "", ""], visiveis: ["Sair"] },
                { tag: "outro primeiro caractere", direitos: ["0", "011", "2", " 1"], visiveis: ["Sair"] },
                { tag: "estoque 100", direitos: [null, "100", null, null], visiveis: ["Estoque", "Sair"] },
                { tag: "estoque 101", direitos: [null, "101", null, null], visiveis: ["Estoque", "Sair"] },
                { tag: "estoque 110", direitos: [null, "110", null, null], visiveis: ["Estoque", "Sair"] },
                { tag: "codigo longo", direitos: ["1999", null, "10", null], visiveis: ["Dashboard", "Produção", "Sair"] },
            ]
        }
        function test_direitos(dado) {
            const nomes = ["moduloDashboard", "moduloEstoque", "moduloProducao", "moduloExpedicao"]
            for (let i = 0; i < 4; ++i)
                SessaoTeste.definir(nomes[i], dado.direitos[i])
            const pagina = abrirMenu()
            compare(entradasVisiveis(pagina), dado.visiveis)
            for (const nome of ["Dashboard", "Estoque", "Produção", "Expedição"])
                compare(findChild(pagina, "entrada:" + nome).enabled, dado.visiveis.indexOf(nome) >= 0)
        }

        // A company name longer than the window: one line ending in "…", the whole name in the tooltip.
        function test_nomeLongoCortadoComDica() {
            const nome = "Companhia Brasileira de Metalurgia e Fundição de Peças Especiais do Vale ".repeat(4).trim()
            SessaoTeste.definirEmpresa(nome)
            raiz.width = 400
            const pagina = abrirMenu()
            const linha = findChild(pagina, "linhaEmpresa")
            tryVerify(() => linha.truncated)
            compare(linha.lineCount, 1)
            verify(linha.width <= pagina.width)
            const dica = findChild(linha, "textoInteiro")
            verify(!dica.visible)
            // A press (a phone's long touch) shows it while held.
            mousePress(linha, 10, linha.height / 2)
            tryVerify(() => dica.visible, 3000, "o nome inteiro não apareceu")
            compare(dica.text, "Empresa:  " + nome)
            verify(dica.width <= linha.Window.width && dica.width < dica.implicitWidth) // wrapped, not cut by the window
            mouseRelease(linha, 10, linha.height / 2)
            tryVerify(() => !dica.visible)
            raiz.width = 1280
        }

        function test_cabecalho() {
            SessaoTeste.definir("codigoUsuario", "7")
            SessaoTeste.definir("nomeUsuario", "João")
            SessaoTeste.definir("ipLocal", "192.168.0.15")
            const pagina = abrirMenu()
            compare(findChild(pagina, "linhaEmpresa").text, "Empresa:  Metalúrgica Exemplo")
            compare(findChild(pagina, "linhaUsuario").text, "Usuário:  7 - João")
            compare(findChild(pagina, "linhaIp").text, "IP: 192.168.0.15")
            // Copied when the screen was created: a later change is not shown.
            SessaoTeste.definir("nomeUsuario", "Outro")
            compare(findChild(pagina, "linhaUsuario").text, "Usuário:  7 - João")
        }

        // A server that sends a million-letter name: the header shows it cut, and the window lays it out.
        function test_cabecalhoComTextosEnormes() {
            const enorme = "M".repeat(1000000)
            SessaoTeste.definirEmpresa(enorme)
            SessaoTeste.definir("codigoUsuario", "7")
            SessaoTeste.definir("nomeUsuario", enorme)
            const pagina = abrirMenu()
            waitForRendering(pagina)
            const empresa = findChild(pagina, "linhaEmpresa").text
            verify(empresa.length <= "Empresa:  ".length + 300)
            verify(empresa.endsWith("…"))
            verify(findChild(pagina, "linhaUsuario").text.length <= "Usuário:  7 - ".length + 300)
        }

        function test_cabecalhoSemValores() {
            const pagina = abrirMenu()
            compare(findChild(pagina, "linhaUsuario").text, "Usuário:  não informado - não informado")
            compare(findChild(pagina, "linhaIp").text, "IP: não informado")
        }

        function test_entradaAbreMenuDoModuloEVoltaIgual() {
            SessaoTeste.definir("moduloProducao", "1")
            const pagina = abrirMenu()
            mouseClick(findChild(pagina, "entrada:Produção"))
            tryCompare(pilha, "depth", 2)
            tryCompare(pilha, "busy", false)
            compare(pilha.currentItem.objectName, "MenuCadastroProducao")
            pilha.pop()
            tryCompare(pilha, "busy", false)
            verify(pilha.currentItem === pagina)
            compare(entradasVisiveis(pagina), ["Produção", "Sair"])
        }
    }
}
