import QtQuick
import QtQuick.Controls
import QtTest
import Norvak

// The date field and its picker, in São Paulo time (the test run sets TZ).
Item {
    id: raiz
    width: 800
    height: 800

    property var recebidas: []

    DatePickerItem {
        id: campo
        x: 20
        y: 20
        width: 360
        aoSelecionarData: (data) => raiz.recebidas.push(data)
    }

    TestCase {
        name: "DatePickerItem"
        when: windowShown

        function init() {
            raiz.recebidas = []
            campo.dataSelecionada = null
            campo.mascara = ""
            campo.firstDate = null
            campo.lastDate = null
        }
        function cleanup() {
            if (campo.seletor) {
                campo.seletor.close()
                tryVerify(() => campo.seletor === null)
            }
        }
        function abrir() {
            mouseClick(campo)
            tryVerify(() => campo.seletor !== null && campo.seletor.opened, 3000, "o seletor não abriu")
            return campo.seletor
        }
        function parte(seletor, nome) {
            const achado = findChild(seletor.contentItem, nome)
            verify(achado, nome)
            return achado
        }

        function test_textoDoDia_data() {
            return [
                { tag: "padrão em inglês, 15:30", data: new Date(2024, 1, 5, 15, 30), mascara: "", texto: "Mon, 5 / Feb / 2024" },
                { tag: "23:59 ainda é o dia", data: new Date(2024, 1, 5, 23, 59), mascara: "", texto: "Mon, 5 / Feb / 2024" },
                { tag: "máscara", data: new Date(2024, 11, 31, 8, 0), mascara: "dd/MM/yyyy", texto: "31/12/2024" },
                { tag: "sem data", data: null, mascara: "", texto: "" },
            ]
        }
        function test_textoDoDia(dado) {
            campo.dataSelecionada = dado.data
            campo.mascara = dado.mascara
            compare(findChild(campo, "textoData").text, dado.texto)
            if (dado.data) {
                compare(campo.dia.getHours(), 0)
                compare(campo.dia.getDate(), dado.data.getDate())
            }
        }

        function test_confirmarEntregaAMeiaNoite() {
            campo.dataSelecionada = new Date(2024, 1, 5, 15, 30)
            const seletor = abrir()
            compare(parte(seletor, "diaEscolhido").text.indexOf("5 de fev") >= 0, true)
            mouseClick(parte(seletor, "dia10"))
            mouseClick(parte(seletor, "botaoOk"))
            tryCompare(raiz.recebidas, "length", 1)
            const dia = raiz.recebidas[0]
            compare([dia.getFullYear(), dia.getMonth(), dia.getDate(), dia.getHours(), dia.getMinutes()], [2024, 1, 10, 0, 0])
            verify(campo.seletor === null || !campo.seletor.visible)
        }

        function test_cancelarNaoChamaNada_data() {
            return [{ tag: "CANCELAR", sair: (s) => mouseClick(parte(s, "botaoCancelar")) },
                    { tag: "Escape", sair: (s) => keyClick(Qt.Key_Escape) },
                    { tag: "barreira", sair: (s) => mouseClick(raiz, 5, 795) }]
        }
        function test_cancelarNaoChamaNada(dado) {
            campo.dataSelecionada = new Date(2024, 1, 5)
            const seletor = abrir()
            mouseClick(parte(seletor, "dia20"))
            dado.sair(seletor)
            tryVerify(() => campo.seletor === null, 3000, "o seletor não fechou")
            // A date confirmed afterwards arrives after anything the cancelled picker could still send.
            const depois = abrir()
            mouseClick(parte(depois, "dia10"))
            mouseClick(parte(depois, "botaoOk"))
            tryCompare(raiz.recebidas, "length", 1)
            compare(raiz.recebidas[0].getDate(), 10)
        }

        function test_toqueDuploEsvazia() {
            campo.dataSelecionada = new Date(2024, 1, 5)
            mouseDoubleClickSequence(campo)
            tryCompare(raiz.recebidas, "length", 1)
            compare(raiz.recebidas[0], null)
            // Time must pass to prove that nothing happens: a picker opened by the first tap would show
            // once the double-click interval is over.
            wait(Qt.styleHints.mouseDoubleClickInterval + 100)
            verify(campo.seletor === null, "o toque duplo abriu o seletor")
        }

        function test_semDataComecaHoje() {
            const seletor = abrir()
            const hoje = new Date()
            compare(seletor.diaEscolhido.getDate(), hoje.getDate())
            compare(seletor.mesVisivel, hoje.getMonth())
            compare(seletor.anoVisivel, hoje.getFullYear())
        }

        // The dispatch form's range: 1 January 1900 to 1 January of next year, both included.
        function test_limites() {
            const proximoAno = new Date().getFullYear() + 1
            campo.firstDate = new Date(1900, 0, 1)
            campo.lastDate = new Date(proximoAno, 0, 1)

            campo.dataSelecionada = new Date(proximoAno - 1, 11, 31, 10, 0)
            let seletor = abrir()
            verify(parte(seletor, "dia31").enabled)
            mouseClick(parte(seletor, "botaoMesSeguinte"))
            compare([seletor.anoVisivel, seletor.mesVisivel], [proximoAno, 0])
            verify(parte(seletor, "dia1").enabled)
            verify(!parte(seletor, "dia2").enabled)
            verify(!parte(seletor, "botaoMesSeguinte").enabled)
            mouseClick(parte(seletor, "dia1"))
            mouseClick(parte(seletor, "botaoOk"))
            tryCompare(raiz.recebidas, "length", 1)
            compare([raiz.recebidas[0].getFullYear(), raiz.recebidas[0].getMonth(), raiz.recebidas[0].getDate()], [proximoAno, 0, 1])
            tryVerify(() => campo.seletor === null)

            campo.dataSelecionada = new Date(1900, 0, 1)
            seletor = abrir()
            verify(!parte(seletor, "botaoMesAnterior").enabled)
            verify(parte(seletor, "dia1").enabled)
            mouseClick(parte(seletor, "botaoOk"))
            tryCompare(raiz.recebidas, "length", 2)
            compare([raiz.recebidas[1].getFullYear(), raiz.recebidas[1].getMonth(), raiz.recebidas[1].getDate(), raiz.recebidas[1].getHours()],
                    [1900, 0, 1, 0])
        }

        function test_dataForaDosLimitesComecaNoLimite() {
            campo.firstDate = new Date(2020, 0, 1)
            campo.lastDate = new Date(2020, 11, 31)
            campo.dataSelecionada = new Date(2024, 5, 1)
            const seletor = abrir()
            compare([seletor.diaEscolhido.getFullYear(), seletor.diaEscolhido.getMonth(), seletor.diaEscolhido.getDate()], [2020, 11, 31])
        }

        function test_navegacaoDeAno() {
            campo.dataSelecionada = new Date(2024, 1, 5)
            const seletor = abrir()
            mouseClick(parte(seletor, "botaoMesAnterior"))
            compare([seletor.anoVisivel, seletor.mesVisivel], [2024, 0])
            mouseClick(parte(seletor, "botaoMesSeguinte"))
            mouseClick(parte(seletor, "botaoMesAno"))
            tryVerify(() => seletor.escolhendoAno)
            const grade = parte(seletor, "gradeAnos")
            grade.positionViewAtIndex(1999 - 1900, GridView.Center)
            tryVerify(() => {
                const ano = findChild(grade, "ano1999")
                if (!ano)
                    return false
                const topo = ano.mapToItem(grade, 0, 0).y
                return topo >= 0 && topo + ano.height <= grade.height
            }, 3000, "o ano 1999 não apareceu na grade")
            mouseClick(findChild(grade, "ano1999"))
            compare([seletor.anoVisivel, seletor.mesVisivel, seletor.escolhendoAno], [1999, 1, false])
            // Choosing a day in the shown month and confirming hands that day.
            mouseClick(parte(seletor, "dia28"))
            mouseClick(parte(seletor, "botaoOk"))
            tryCompare(raiz.recebidas, "length", 1)
            compare([raiz.recebidas[0].getFullYear(), raiz.recebidas[0].getMonth(), raiz.recebidas[0].getDate()], [1999, 1, 28])
        }
    }
}
