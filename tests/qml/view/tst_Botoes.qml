import QtQuick
import QtQuick.Controls
import QtTest
import Norvak

// The action buttons in their small (icon and tooltip) and large (icon and caption) forms.
Item {
    id: raiz
    width: 1280
    height: 800

    property int acionamentos: 0
    property real largura: 1280

    Column {
        spacing: 8
        BotaoFiltro { id: filtro; larguraJanela: raiz.largura; acao: () => raiz.acionamentos++ }
        BotoesNavigationBarListaPage { id: navegacao; larguraJanela: raiz.largura; acao: () => raiz.acionamentos++ }
        BotoesAppBarPersistePage { id: salvar; larguraJanela: raiz.largura; acao: () => raiz.acionamentos++ }
        BotaoTelaGrande { id: semAcao; icone: 0xf0b0; legenda: "Sem ação" }
        BotaoFiltro { id: segueJanela }
    }

    TestCase {
        name: "Botoes"
        when: windowShown

        function init() {
            raiz.acionamentos = 0
            mudarLargura(1280)
        }
        function mudarLargura(largura) {
            raiz.largura = largura
            waitForItemPolished(navegacao)
            waitForRendering(raiz)
        }
        function botao(onde, nome) {
            const achado = findChild(onde, nome)
            verify(achado, nome)
            return achado
        }

        function test_formaPorLargura_data() {
            return [
                { tag: "575", largura: 575, pequena: true, filtro: "Aplicar Filtro", relatorio: "Relatório PDF", salvar: "Salvar" },
                { tag: "576", largura: 576, pequena: false, filtro: "Filtro [F11]", relatorio: "Relatório [F8]", salvar: "Salvar [F12]" },
            ]
        }
        function test_formaPorLargura(dado) {
            mudarLargura(dado.largura)
            const casos = [[botao(filtro, "botaoFiltro"), dado.filtro], [botao(navegacao, "botaoRelatorio"), dado.relatorio],
                           [botao(salvar, "botaoSalvar"), dado.salvar]]
            for (const [b, legenda] of casos) {
                compare(b.legenda, legenda)
                compare(b.Accessible.name, legenda)
                // Small: an icon button with the caption only as its tooltip. Large: the caption shows.
                compare(b.ToolTip.text, dado.pequena ? legenda : "")
                compare(b.text, dado.pequena ? "" : legenda)
            }
        }

        function test_acaoRodaNasDuasFormas_data() {
            return [{ tag: "pequena", largura: 400 }, { tag: "grande", largura: 1280 }]
        }
        function test_acaoRodaNasDuasFormas(dado) {
            mudarLargura(dado.largura)
            mouseClick(botao(filtro, "botaoFiltro"))
            mouseClick(botao(navegacao, "botaoFiltro"))
            mouseClick(botao(salvar, "botaoSalvar"))
            compare(raiz.acionamentos, 3)
        }

        function test_relatorioSempreDesabilitado_data() {
            return [{ tag: "pequena", largura: 400 }, { tag: "grande", largura: 1280 }]
        }
        function test_relatorioSempreDesabilitado(dado) {
            mudarLargura(dado.largura)
            const relatorio = botao(navegacao, "botaoRelatorio")
            verify(relatorio.visible)
            verify(!relatorio.enabled)
            mouseClick(relatorio)
            compare(raiz.acionamentos, 0)
            // Filter first, then report.
            verify(botao(navegacao, "botaoFiltro").mapToItem(navegacao, 0, 0).x < relatorio.mapToItem(navegacao, 0, 0).x)
        }

        function test_semAcaoFicaDesabilitado() {
            verify(!semAcao.enabled)
            semAcao.acao = () => raiz.acionamentos++
            verify(semAcao.enabled)
            mouseClick(semAcao)
            compare(raiz.acionamentos, 1)
        }

        function test_trocaDeFormaAoCruzar575() {
            const janela = raiz.Window.window
            const legenda = () => findChild(segueJanela, "botaoFiltro")?.legenda
            janela.width = 575
            tryVerify(() => legenda() === "Aplicar Filtro", 2000, legenda())
            janela.width = 576
            tryVerify(() => legenda() === "Filtro [F11]", 2000, legenda())
            janela.width = 1280
        }
    }
}
