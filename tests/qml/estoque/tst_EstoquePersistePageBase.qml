import QtQuick
import QtQuick.Controls
import QtTest
import Norvak
import NorvakTeste

// The stock movement forms opened by route name (no record): fields, labels, grid columns, the
// movement colours, the remark, the legend, the light band, F12 and leaving.
Item {
    id: raiz
    width: 1280
    height: 800

    StackView { id: pilha; anchors.fill: parent; initialItem: Page { objectName: "Lista" } }

    TestCase {
        name: "EstoquePersistePageBase"
        when: windowShown

        // A user who posts on both stock lists.
        function initTestCase() { SessaoTeste.definir("moduloEstoque", "111") }
        function cleanup() {
            if (CaixasDeDialogo.caixaAtual)
                CaixasDeDialogo.caixaAtual.close()
            tryVerify(() => CaixasDeDialogo.caixaAtual === null)
            pilha.pop(null)
            tryCompare(pilha, "busy", false)
        }
        // Keys reach only the active window.
        function ativar() {
            const janela = raiz.Window.window
            if (!janela.active) {
                janela.requestActivate()
                tryVerify(() => janela.active, 2000, "a janela não voltou a ficar ativa")
            }
        }
        function abrir(rota) {
            ativar()
            const pagina = Navegacao.abrirRota(pilha, rota)
            tryCompare(pilha, "busy", false)
            return pagina
        }
        function coluna(pagina, nome) {
            let item = findChild(pagina, nome)
            while (item && item.classes === undefined)
                item = item.parent
            return item
        }

        function test_camposRotulosEColunas_data() {
            return [
                { tag: "material", nome: "campoMaterial", rotulo: "Material", dica: "Código do Material", classes: "col-4 order-0" },
                { tag: "unidade", nome: "campoUnidade", rotulo: "Unidade", dica: "Unidade", classes: "col-3 order-1" },
                { tag: "estoque", nome: "campoEstoque", rotulo: "Estoque", dica: "Qtde Atual Estoque", classes: "col-5 order-2" },
                { tag: "descrição", nome: "campoDescricao", rotulo: "Descrição Completa", dica: "Conteúdo para o campo Descrição do Material", classes: "col-12 order-0" },
                { tag: "movimento", nome: "campoMovimento", rotulo: "* Movimento", dica: "* Movimento", classes: "col-7 order-0" },
                { tag: "quantidade", nome: "campoQuantidade", rotulo: "* Qtde Lançamento", dica: "* Qtde", classes: "col-5 order-1" },
                { tag: "observação", nome: "campoObservacao", rotulo: "Observação", dica: "Informações sobre a Movimentação", classes: "col-12 order-0" },
            ]
        }
        function test_camposRotulosEColunas(dado) {
            const pagina = abrir("/estoquepersiste")
            compare(pagina.objectName, "EstoquePersistePage")
            const campo = findChild(pagina, dado.nome)
            verify(campo, dado.nome)
            compare([campo.decoracao.rotulo, campo.decoracao.dica], [dado.rotulo, dado.dica])
            compare(coluna(pagina, dado.nome).classes, dado.classes)
            if (campo.texto !== undefined)
                compare(campo.texto, "") // no record
        }

        function test_estadoInicialCoresELegenda() {
            const pagina = abrir("/estoquepersiste")
            const movimento = findChild(pagina, "campoMovimento")
            compare(movimento.opcoes, ["ENTRADA MANUAL", "SAIDA MANUAL"])
            compare(movimento.valor, "ENTRADA MANUAL")
            verify(movimento.decoracao.compacto)
            verify(Qt.colorEqual(movimento.corDe("SAIDA MANUAL"), "#E57373"))
            verify(Qt.colorEqual(movimento.corDe("ENTRADA MANUAL"), "#90CAF9"))
            compare(findChild(pagina, "campoQuantidade").text, "0,00")
            compare(findChild(pagina, "campoEstoque").alinhamento, Text.AlignRight)
            compare(findChild(pagina, "legendaObrigatorio").text, "* indica que o campo é obrigatório")
            compare(String(findChild(pagina, "faixaMovimento").color), "#00000000")
            // The cursor stands in the quantity.
            tryVerify(() => findChild(findChild(pagina, "campoQuantidade"), "entrada").activeFocus)
            compare(pagina.header.titulo, "")
        }

        function test_observacaoEmMaiusculasAte30() {
            const pagina = abrir("/estoquepersiste")
            const entrada = findChild(findChild(pagina, "campoObservacao"), "entrada")
            entrada.forceActiveFocus()
            ativar()
            for (const letra of "abcdefghijklmnopqrstuvwxyzabcdefg")
                keyClick(letra)
            // Keys this fast might be a scanner's: the form holds them until no end key follows.
            tryCompare(entrada, "text", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD")
            compare(pagina.logica.textoObservacao, "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD")
            verify(pagina.logica.formAlterado)
        }

        function test_faixaClaraDoAlmoxarifado() {
            const pagina = abrir("/estoquepersiste2")
            compare(pagina.objectName, "EstoquePersiste2Page")
            const faixa = findChild(pagina, "faixaMovimento")
            compare(faixa.color.a.toFixed(2), "0.70")
            compare([faixa.color.r, faixa.color.g, faixa.color.b], [1, 1, 1])
            verify(faixa.height > findChild(pagina, "campoMovimento").height)
        }

        function test_f12SemQuantidadeInforma() {
            const pagina = abrir("/estoquepersiste")
            tryVerify(() => findChild(findChild(pagina, "campoQuantidade"), "entrada").activeFocus)
            ativar()
            keyClick(Qt.Key_F12)
            tryVerify(() => CaixasDeDialogo.caixaAtual && CaixasDeDialogo.caixaAtual.opened)
            compare(CaixasDeDialogo.caixaAtual.titulo, "Informação do Sistema")
            compare(CaixasDeDialogo.caixaAtual.mensagem, "QTDE LANÇAMENTO\n\n Deve ser informado valor maior que zero.")
        }

        function test_sairSemEdicaoFechaNaHora() {
            const pagina = abrir("/estoquepersiste")
            let fechada = 0
            pagina.fechada.connect(() => fechada++)
            pagina.logica.tipoMovimento = "SAIDA MANUAL"
            mouseClick(findChild(pagina.header, "botaoVoltar"))
            tryCompare(pilha, "depth", 1)
            tryCompare(pilha, "busy", false)
            compare(fechada, 1)
            compare(CaixasDeDialogo.caixaAtual, null)
        }

        function test_colunasIguaisNaTelaPequena() {
            raiz.Window.window.width = 400
            tryCompare(raiz.Window.window, "width", 400)
            const pagina = abrir("/estoquepersiste")
            waitForRendering(pagina)
            const material = coluna(pagina, "campoMaterial")
            const linha = material.parent
            // No container padding on a phone; col-4 is still a third of the row.
            compare(linha.width, pagina.width)
            compare(Math.round(material.width), Math.round(linha.width / 3))
            raiz.Window.window.width = 1280
        }
    }
}
