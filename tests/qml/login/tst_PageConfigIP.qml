import QtQuick
import QtQuick.Controls
import QtTest
import Norvak
import NorvakTeste

Item {
    id: raiz
    width: 400
    height: 800

    StackView { id: pilha; anchors.fill: parent; initialItem: Page { objectName: "login" } }

    TestCase {
        name: "PageConfigIP"
        when: windowShown

        function init() { SessaoTeste.limpar() }
        function cleanup() { pilha.pop(null) }

        function abrir() {
            const pagina = Navegacao.abrirRota(pilha, "/config_ip")
            tryCompare(pilha, "busy", false, 15000)
            compare(pagina.objectName, "PageConfigIP")
            return pagina
        }
        function digitar(campo, texto) {
            campo.forceActiveFocus()
            campo.selectAll()
            if (texto === "")
                keyClick(Qt.Key_Delete)
            for (const c of texto)
                keyClick(c)
        }

        function test_gravar_data() {
            return [
                { tag: "nada guardado, nada digitado", antes: [null, null], digitado: [null, null], depois: [null, null] },
                { tag: "so a porta muda", antes: ["10.0.0.1", "8080"], digitado: [null, "9090"], depois: ["10.0.0.1", "9090"] },
                { tag: "endereco apagado", antes: ["10.0.0.1", "8080"], digitado: ["", null], depois: ["", "8080"] },
                { tag: "novo servidor", antes: [null, null], digitado: ["erp.local", "80"], depois: ["erp.local", "80"] },
                { tag: "como digitado", antes: [null, null], digitado: ["http://x ", "abc"], depois: ["http://x ", "abc"] },
            ]
        }
        function test_gravar(dado) {
            if (dado.antes[0] !== null) SessaoTeste.gravarPreferencia("ipserver", dado.antes[0])
            if (dado.antes[1] !== null) SessaoTeste.gravarPreferencia("portserver", dado.antes[1])
            const pagina = abrir()
            compare(findChild(pagina, "campoEndereco").text, dado.antes[0] === null ? "" : dado.antes[0])
            compare(SessaoTeste.valor("ipServidor"), dado.antes[0] === null ? "" : dado.antes[0])
            compare(SessaoTeste.valor("portaServidor"), dado.antes[1] === null ? "" : dado.antes[1])
            if (dado.digitado[0] !== null) digitar(findChild(pagina, "campoEndereco"), dado.digitado[0])
            if (dado.digitado[1] !== null) digitar(findChild(pagina, "campoPorta"), dado.digitado[1])
            mouseClick(findChild(pagina, "botaoGravar"))
            tryCompare(pilha, "depth", 1, 15000)
            compare(SessaoTeste.lerPreferencia("ipserver"), dado.depois[0] === null ? undefined : dado.depois[0])
            compare(SessaoTeste.lerPreferencia("portserver"), dado.depois[1] === null ? undefined : dado.depois[1])
        }

        function test_portaSeisCaracteres() {
            const pagina = abrir()
            const porta = findChild(pagina, "campoPorta")
            digitar(porta, "1234567")
            compare(porta.text, "123456")
            compare(findChild(pagina, "contadorPorta").text, "6/6")
        }

        // Only what changed is written: a value stored by someone else meanwhile survives.
        function test_gravaSoOQueMudou() {
            SessaoTeste.gravarPreferencia("ipserver", "a")
            SessaoTeste.gravarPreferencia("portserver", "1")
            const pagina = abrir()
            SessaoTeste.gravarPreferencia("portserver", "2")
            digitar(findChild(pagina, "campoEndereco"), "b")
            mouseClick(findChild(pagina, "botaoGravar"))
            tryCompare(pilha, "depth", 1, 15000)
            compare(SessaoTeste.lerPreferencia("ipserver"), "b")
            compare(SessaoTeste.lerPreferencia("portserver"), "2")
        }
    }
}
