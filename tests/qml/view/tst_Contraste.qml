import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Norvak

// Every text colour of the theme against the backgrounds it is drawn on meets WCAG AA: 4.5 : 1 for
// normal text, 3 : 1 for large text (24 px, or 18.66 px bold). The colours are the theme's own.
Item {
    id: raiz
    width: 400
    height: 200

    // The application's Material settings, as the window sets them.
    Material.theme: Material.Dark
    Material.primary: Tema.verde
    Material.accent: Tema.verde
    Material.foreground: Tema.textoClaro

    BotaoDestaque { id: destaque; text: "Gravar" }

    TestCase {
        name: "Contraste"
        when: windowShown

        // Relative luminance of an opaque colour (WCAG 2.x).
        function luminancia(cor) {
            const linear = (c) => c <= 0.04045 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4)
            return 0.2126 * linear(cor.r) + 0.7152 * linear(cor.g) + 0.0722 * linear(cor.b)
        }
        // A translucent colour as drawn over an opaque one.
        function sobre(cor, fundo) {
            return Qt.rgba(cor.r * cor.a + fundo.r * (1 - cor.a), cor.g * cor.a + fundo.g * (1 - cor.a),
                           cor.b * cor.a + fundo.b * (1 - cor.a), 1)
        }
        function razao(texto, fundo) {
            const a = luminancia(texto)
            const b = luminancia(fundo)
            return (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05)
        }

        // The formula itself: black on white, a colour on itself, and the grey that just passes on white.
        function test_formula() {
            fuzzyCompare(razao(Qt.color("#FFFFFF"), Qt.color("#000000")), 21, 0.001)
            fuzzyCompare(razao(Qt.color("#777777"), Qt.color("#777777")), 1, 0.001)
            fuzzyCompare(razao(Qt.color("#767676"), Qt.color("#FFFFFF")), 4.54, 0.01)
        }

        function test_pares_data() {
            const fundos = { "fundo": Tema.fundo, "superfície": Tema.superficie, "cartão": Tema.cartaoEscuro,
                             "cartão médio": Tema.cartaoMedio, "cartão claro": Tema.cartaoClaro }
            const pares = []
            for (const [nome, fundo] of Object.entries(fundos)) {
                pares.push({ tag: "texto claro / " + nome, texto: Tema.textoClaro, fundo: fundo, minimo: 4.5 })
                pares.push({ tag: "secundário / " + nome, texto: Tema.secundaria, fundo: fundo, minimo: 4.5 })
                pares.push({ tag: "verde / " + nome, texto: Tema.verde, fundo: fundo, minimo: 4.5 })
                pares.push({ tag: "erro / " + nome, texto: Tema.erro, fundo: fundo, minimo: 4.5 })
                pares.push({ tag: "vermelho do saldo / " + nome, texto: Tema.vermelhoTexto, fundo: fundo, minimo: 4.5 })
                pares.push({ tag: "azul do saldo / " + nome, texto: Tema.azulTexto, fundo: fundo, minimo: 4.5 })
            }
            // Buttons and title bars on the accent, dialog buttons and notices on their colours.
            pares.push({ tag: "escuro / verde", texto: Tema.textoEscuro, fundo: Tema.verde, minimo: 4.5 })
            pares.push({ tag: "texto claro / azul", texto: Tema.textoClaro, fundo: Tema.azul, minimo: 4.5 })
            pares.push({ tag: "texto claro / vermelho", texto: Tema.textoClaro, fundo: Tema.vermelho, minimo: 4.5 })
            pares.push({ tag: "escuro / âmbar", texto: Tema.textoEscuro, fundo: Tema.ambarClaro, minimo: 4.5 })
            // Labels, hints, texts and error labels inside the entry fields, on both fills.
            const campos = { "campo": sobre(Tema.preenchimentoCampo, Tema.fundo),
                             "campo azul-acinzentado": Tema.azulAcinzentado }
            for (const [nome, fundo] of Object.entries(campos))
                for (const [texto, cor] of [["texto", Tema.textoClaro], ["rótulo", Tema.textoCampo],
                                            ["rótulo em foco", Tema.verde]])
                    pares.push({ tag: texto + " / " + nome, texto: cor, fundo: fundo, minimo: 4.5 })
            pares.push({ tag: "rótulo com erro / campo", texto: Tema.erro,
                         fundo: campos["campo"], minimo: 4.5 })
            // White texts over the header bands: luminance runs monotonically along a two-stop gradient,
            // so its two ends are the worst places.
            const faixas = { "menu principal": [Tema.fundo, Tema.verdeCabecalho],
                             "menus dos módulos": Tema.kitGradients2 }
            for (const [nome, cores] of Object.entries(faixas))
                for (const cor of cores)
                    pares.push({ tag: "texto claro / " + nome + " " + cor, texto: Tema.textoClaro, fundo: Qt.color(cor),
                                 minimo: 4.5 })
            return pares
        }
        function test_pares(dado) {
            const r = razao(dado.texto, dado.fundo)
            verify(r >= dado.minimo, dado.tag + ": " + r.toFixed(2) + " : 1")
        }

        // The accent button as the style really draws it: its text colour on its background colour.
        function test_botaoDestaque() {
            const r = razao(destaque.contentItem.color, destaque.background.color)
            verify(r >= 4.5, "texto do botão: " + r.toFixed(2) + " : 1")
        }
    }
}
