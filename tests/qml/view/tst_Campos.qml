import QtQuick
import QtQuick.Controls
import QtTest
import Norvak

// The form fields: money input and upper-case remark in real text fields, the required validator and
// the decoration.
Item {
    id: raiz
    width: 800
    height: 600

    property var editados: []

    Column {
        width: 400
        spacing: 8
        CampoMoeda {
            id: quantidade
            width: parent.width
            decoracao: WidgetsInput.getInputDecoration("* Qtde", "* Qtde Lançamento", false)
            onValorEditado: (valor) => raiz.editados.push(valor)
        }
        CampoTexto {
            id: observacao
            width: parent.width
            decoracao: WidgetsInput.getInputDecoration("Informações sobre a Movimentação", "Observação", false)
            validator: UpperCaseTextoFormatado {}
            maximumLength: 30
        }
        CampoTexto {
            id: obrigatorio
            width: parent.width
            decoracao: WidgetsInput.getInputDecoration("* Movimento", "* Movimento", true, "#607D8B")
            validador: (texto) => ValidaCampoFormulario.validarObrigatorio(texto)
        }
    }

    TestCase {
        name: "Campos"
        when: windowShown

        function init() {
            raiz.editados = []
            quantidade.valor = 0
            observacao.text = ""
            obrigatorio.text = ""
            obrigatorio.textoErro = ""
            obrigatorio.autoValidate = false
        }
        function focar(campo) {
            mouseClick(campo.campo)
            tryVerify(() => campo.campo.activeFocus)
            campo.campo.cursorPosition = campo.campo.length
        }

        function test_moedaPorTeclas() {
            compare(quantidade.text, "0,00")
            focar(quantidade)
            const esperados = [["1", "0,01"], ["2", "0,12"], ["5", "1,25"], ["a", "1,25"], ["-", "1,25"]]
            for (const [tecla, texto] of esperados) {
                keyClick(tecla)
                compare(quantidade.text, texto, tecla)
            }
            compare(quantidade.valor, 1.25)
            compare(raiz.editados, [0.01, 0.12, 1.25])
            keyClick(Qt.Key_Backspace)
            compare(quantidade.text, "0,12")
            compare(quantidade.valor, 0.12)
            for (const tecla of "3456")
                keyClick(tecla)
            compare(quantidade.text, "1.234,56")
            compare(quantidade.campo.horizontalAlignment, TextInput.AlignRight)
        }

        function test_moedaMostraOValor() {
            quantidade.valor = 1234.5
            compare(quantidade.text, "1.234,50")
            quantidade.valor = 0
            compare(quantidade.text, "0,00")
        }

        function test_maiusculasComCursor() {
            focar(observacao)
            keyClick("a")
            // Accented letters arrive as committed text, as a keyboard's input method delivers them.
            observacao.campo.insert(observacao.campo.cursorPosition, "çã")
            keyClick("o")
            compare(observacao.text, "AÇÃO")
            compare(observacao.campo.cursorPosition, 4)
            compare(observacao.textoAuxiliar, "4/30")
        }

        function test_obrigatorio() {
            verify(!obrigatorio.validar())
            compare(obrigatorio.textoErro, "Obrigatório informar esse campo.")
            compare(findChild(obrigatorio, "textoErro").text, "Obrigatório informar esse campo.")
            verify(findChild(obrigatorio, "textoErro").visible)
            obrigatorio.autoValidate = true
            obrigatorio.text = " "
            compare(obrigatorio.textoErro, "")
            obrigatorio.text = ""
            compare(obrigatorio.textoErro, "Obrigatório informar esse campo.")
            compare(ValidaCampoFormulario.validarObrigatorio(null), "Obrigatório informar esse campo.")
            compare(ValidaCampoFormulario.validarObrigatorio(undefined), "Obrigatório informar esse campo.")
        }

        // The decoration as drawn: the caller's texts, compact flag and fill, the theme's sizes.
        function test_decoracao_data() {
            return [
                { tag: "normal", campo: observacao, dica: "Informações sobre a Movimentação", rotulo: "Observação",
                  compacto: false, padH: 12, padV: 8, corEsperada: Tema.preenchimentoCampo },
                { tag: "compacta com cor", campo: obrigatorio, dica: "* Movimento", rotulo: "* Movimento",
                  compacto: true, padH: 10, padV: 5, corEsperada: "#607D8B" },
            ]
        }
        function test_decoracao(dado) {
            // Unfocused: the underline is the resting one.
            raiz.forceActiveFocus()
            const d = dado.campo.decoracao
            compare([d.dica, d.rotulo, d.compacto], [dado.dica, dado.rotulo, dado.compacto])
            compare([dado.campo.paddingHorizontal, dado.campo.paddingVertical], [dado.padH, dado.padV])
            const preenchimento = findChild(dado.campo, "preenchimento")
            compare(String(preenchimento.color).toUpperCase(), String(dado.corEsperada).toUpperCase())
            const borda = findChild(dado.campo, "bordaInferior")
            compare([String(borda.color), borda.height, preenchimento.radius], ["#000000", 1, 4])
        }

        function test_rotuloVazioFicaDentro() {
            // Empty and unfocused: the label rests inside the field; with text it sits above it.
            obrigatorio.text = ""
            verify(findChild(obrigatorio, "dicaCampo").visible)
            compare(findChild(obrigatorio, "dicaCampo").text, "* Movimento")
            verify(!findChild(obrigatorio, "rotuloCampo").visible)
            obrigatorio.text = "ENTRADA MANUAL"
            verify(!findChild(obrigatorio, "dicaCampo").visible)
            verify(findChild(obrigatorio, "rotuloCampo").visible)
        }
    }
}
