import QtQuick
import QtTest
import Norvak

// The 12-column grid laid out on screen: column widths, order, wrapping, gutter and container padding.
Item {
    id: raiz
    width: 1280
    height: 800

    component Bloco: Rectangle { property real alto: 40; implicitHeight: alto; color: "gray" }

    ContainerGrade {
        id: container
        width: 1220
        larguraJanela: 1280
        LinhaGrade {
            id: linha
            larguraJanela: 1280
            ColunaGrade { id: c0; classes: "col-4 order-0"; Bloco { id: b0; alto: 40 } }
            ColunaGrade { id: c1; classes: "col-3 order-1"; Bloco { alto: 60 } }
            ColunaGrade { id: c2; classes: "col-5 order-2"; Bloco { alto: 50 } }
        }
        LinhaGrade {
            id: linhaData
            larguraJanela: 1280
            ColunaGrade { id: data; classes: "col-10 col-md-6"; Bloco { alto: 30 } }
            ColunaGrade { id: obs; classes: "col-12"; Bloco { alto: 20 } }
        }
        LinhaGrade {
            id: linhaPainel
            ColunaGrade { id: p0; classes: "col-12 col-sm-12 col-xl-6"; Bloco { alto: 100 } }
            ColunaGrade { id: p1; classes: "col-12 col-sm-12 col-xl-6"; Bloco { alto: 80 } }
        }
    }

    TestCase {
        name: "Grade"
        when: windowShown

        function initTestCase() { GradeResponsiva.configurar(12, 10) }
        function init() {
            raiz.Window.window.width = 1280
            tryCompare(raiz.Window.window, "width", 1280)
            container.larguraJanela = 1280
            linhaData.larguraJanela = 1280
            c0.classes = "col-4 order-0"
            waitForRendering(container)
        }
        function geometria(coluna) { return [coluna.x, coluna.y, coluna.width, coluna.height] }

        function test_larguraOrdemEAlturaDaLinha() {
            // The row is 1200 wide inside the container's 10-unit padding: a twelfth is 100.
            compare(linha.width, 1200)
            compare(geometria(c0), [0, 0, 400, 60])
            compare(geometria(c1), [400, 0, 300, 60])
            compare(geometria(c2), [700, 0, 500, 60])
            compare(linha.implicitHeight, 60)
            // The gutter of 10 pads each column by 5 on its left and right.
            compare([b0.x, b0.width], [5, 390])
        }

        function test_ordemMudaAPosicao() {
            c0.classes = "col-4 order-3"
            tryCompare(c1, "x", 0)
            compare(c2.x, 300)
            compare(c0.x, 800)
        }

        function test_dataEObservacaoPorClasse_data() {
            return [{ tag: "sm 767", largura: 767, data: 1000 }, { tag: "md 768", largura: 768, data: 600 },
                    { tag: "xs 575", largura: 575, data: 1000 }, { tag: "xl", largura: 1280, data: 600 }]
        }
        function test_dataEObservacaoPorClasse(dado) {
            linhaData.larguraJanela = dado.largura
            tryCompare(data, "width", dado.data)
            // The remark never shares the date's line.
            compare(geometria(obs), [0, 30, 1200, 20])
            compare(linhaData.implicitHeight, 50)
        }

        function test_painelSegueAJanela_data() {
            return [{ tag: "1201 lado a lado", largura: 1201, p1: [600, 0, 600, 100] },
                    { tag: "1200 empilhado", largura: 1200, p1: [0, 100, 1200, 80] }]
        }
        function test_painelSegueAJanela(dado) {
            raiz.Window.window.width = dado.largura
            tryCompare(linhaPainel, "classeLargura", dado.largura > 1200 ? "xl" : "lg")
            tryVerify(() => JSON.stringify(geometria(p1)) === JSON.stringify(dado.p1), 2000,
                      JSON.stringify(geometria(p1)))
        }

        function test_paddingDoContainer() {
            compare(linha.x, 10)
            compare(linha.y, 10)
            container.larguraJanela = 575
            tryCompare(linha, "x", 0)
            compare(linha.width, 1220)
        }

        function test_gutterGlobal() {
            GradeResponsiva.configurar(12, 30)
            tryCompare(b0, "x", 15)
            GradeResponsiva.configurar(12, 10)
            tryCompare(b0, "x", 5)
        }
    }
}
