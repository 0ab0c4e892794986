import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import QtQuick.Layouts
import QtCharts
import Norvak

// The manager's overview: settled income and expenses with their balance, the cash flow to come,
// the overdue accounts, the sales total with its chart and the stock tile. Three drop-downs choose
// the periods; every change loads all seven figures again. The screen only reads.
Page {
    id: pagina
    objectName: "DashboardPage"
    focus: true

    readonly property alias logica: logica
    readonly property alias lista: lista
    readonly property bool telaPequena: Biblioteca.isTelaPequena(pagina.Window.width)
    // The width class where the grid puts two columns side by side.
    readonly property bool ladoALado: Biblioteca.classeLargura(pagina.Window.width) === "xl"

    // Receivables in blue, payables in red, the cash-flow balance in green.
    readonly property color azulEscuro: "#0D47A1"
    readonly property color azulClaro: "#BBDEFB"
    readonly property color azulCartao: "#2196F3"
    readonly property color vermelhoEscuro: "#B71C1C"
    readonly property color vermelhoClaro: "#FFCDD2"
    readonly property color verdeEscuro: "#1B5E20"
    readonly property color verdeClaro: "#C8E6C9"
    readonly property color corPainel: Tema.cartaoEscuro
    readonly property color corCartao: Tema.cartaoMedio
    readonly property color corTile: Tema.cartaoClaro

    DashboardPageLogica { id: logica }

    Component.onCompleted: {
        GradeResponsiva.configurar(12, 10)
        forceActiveFocus()
        // After the first frame, which shows every figure at zero.
        Qt.callLater(() => logica.carregarDados())
    }
    StackView.onActivated: forceActiveFocus()

    // The screen answers no function key: its action table is empty.
    function tratarAcoesAtalhos(intent) {}
    // The tiles' actions: no screen of accounts, sales or stock exists yet; a tap only shows its ripple.
    function chamarContasReceber() {}
    function chamarContasPagar() {}
    function chamarVendas() {}
    function chamarEstoque() {}

    function mainListBuilder(indice) {
        return [regiaoFinanceiro, regiaoVendas, regiaoEstoque, rodapeTela][indice]
    }
    function dinheiro(valor) { return Constantes.formatarDinheiro(valor) }
    // Black or white text on a card, whichever contrasts more with it (WCAG relative luminance:
    // white wins below 0.179).
    function textoSobre(cor) {
        const linear = (c) => c <= 0.04045 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4)
        const luminancia = 0.2126 * linear(cor.r) + 0.7152 * linear(cor.g) + 0.0722 * linear(cor.b)
        return luminancia > 0.179 ? Tema.textoEscuro : Tema.textoClaro
    }

    DetectorAtalhos { tela: pagina; atalhos: [] }

    header: BarraTitulo {
        titulo: "Dashboard"
        onVoltar: pagina.StackView.view.pop()
    }
    background: Rectangle { color: Tema.fundo }
    footer: Rectangle {
        objectName: "avisoCargaIncompleta"
        visible: logica.cargaIncompleta
        implicitHeight: textoAviso.implicitHeight + 28
        color: Tema.vermelho
        Label {
            id: textoAviso
            objectName: "textoAvisoCarga"
            anchors.fill: parent
            anchors.margins: 14
            anchors.leftMargin: 16
            text: logica.mensagemCargaIncompleta
            wrapMode: Text.Wrap
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 14
            color: Tema.textoClaro
        }
    }

    component Divisor: Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: Tema.terciaria
    }

    component Titulo: Label {
        font.pixelSize: pagina.telaPequena ? 16 : 20
        font.bold: true
        color: Tema.textoClaro
        elide: Text.ElideRight
    }

    // A dark region of the list.
    component Painel: Pane {
        Material.background: pagina.corPainel
        Material.elevation: 2
        padding: pagina.telaPequena ? 10 : 16
    }

    // A plain card of the grid. Side by side with another, it takes the other's height if that is taller.
    component Cartao: Pane {
        property Pane vizinho: null
        readonly property real alturaPropria: contentHeight + topPadding + bottomPadding
        Material.background: pagina.corCartao
        Material.elevation: 1
        padding: pagina.telaPequena ? 10 : 14
        implicitHeight: Math.max(alturaPropria, pagina.ladoALado && vizinho ? vizinho.alturaPropria : 0)
    }

    // A dense drop-down of periods; it hands the chosen text on.
    component SeletorPeriodo: ComboBox {
        id: seletor
        property string escolhido
        signal escolher(string periodo)
        flat: true
        implicitHeight: 38
        font.pixelSize: 13
        implicitContentWidthPolicy: ComboBox.WidestText
        currentIndex: model.indexOf(escolhido)
        onActivated: (indice) => seletor.escolher(seletor.textAt(indice))
        // Never squeezed by the title beside it, and its menu as wide as its longest period in the
        // field's own font, so no period is cut.
        Layout.minimumWidth: implicitWidth
        popup.width: Math.max(width, implicitContentWidth + 48)
        delegate: MenuItem {
            required property int index
            required property string modelData
            objectName: "periodo:" + modelData
            width: ListView.view.width
            text: modelData
            font: seletor.font
            highlighted: seletor.highlightedIndex === index
            hoverEnabled: seletor.hoverEnabled
        }
    }

    // A circle in a colour holding an icon.
    component Circulo: Rectangle {
        property alias codigo: icone.codigo
        implicitWidth: 44
        implicitHeight: 44
        radius: width / 2
        Icone {
            id: icone
            anchors.centerIn: parent
            color: Tema.textoClaro
        }
    }

    // A column of the panel's grid: the whole row below the xl class, half of it from there up.
    // Columns that wrap onto a new line keep a gap between them.
    component ColunaPainel: ColunaGrade {
        classes: "col-12 col-sm-12 col-xl-6"
        paddingVertical: 5
    }

    // A raised tile around a content; a tap shows the ripple and runs the action.
    component Tile: ItemDelegate {
        id: tile
        property var acao: null
        property color cor: pagina.corTile
        readonly property bool tocavel: acao !== null
        padding: 12
        hoverEnabled: tocavel
        focusPolicy: tocavel ? Qt.StrongFocus : Qt.NoFocus
        onClicked: if (tocavel) acao()
        background: Rectangle {
            color: tile.cor
            radius: 6
            layer.enabled: true
            layer.effect: ElevationEffect { elevation: tile.tocavel && tile.down ? 6 : 2 }
            Ripple {
                width: parent.width
                height: parent.height
                clipRadius: 6
                visible: tile.tocavel
                pressed: tile.pressed
                anchor: tile
                active: tile.down || tile.visualFocus || tile.hovered
                color: tile.Material.rippleColor
            }
        }
    }

    // A summary figure: the circle with its icon, the label, the money text.
    component ItemResumoFinanceiro: ColumnLayout {
        property string rotulo
        property real valor
        property color cor
        property int codigo
        spacing: 6
        Item { Layout.fillHeight: true }
        Circulo {
            Layout.alignment: Qt.AlignHCenter
            color: parent.cor
            codigo: parent.codigo
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: parent.rotulo
            font.pixelSize: 14
            color: Tema.secundaria
        }
        Label {
            objectName: "valor:" + parent.rotulo
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: parent.width
            text: pagina.dinheiro(parent.valor)
            font.pixelSize: pagina.telaPequena ? 16 : 22
            font.bold: true
            color: Tema.textoClaro
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 11
        }
        Item { Layout.fillHeight: true }
    }

    // A card of one figure: label and money text on the left, the circle with its icon on the right.
    component ItemFinanceiro: Tile {
        id: item
        property string rotulo
        property real valor
        property color corCirculo
        property int codigo
        objectName: "cartao:" + rotulo
        padding: 14
        contentItem: RowLayout {
            spacing: 12
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Label {
                    Layout.fillWidth: true
                    text: item.rotulo
                    font.pixelSize: 14
                    color: pagina.textoSobre(item.cor)
                    elide: Text.ElideRight
                }
                Label {
                    objectName: "valor:" + item.rotulo
                    Layout.fillWidth: true
                    text: pagina.dinheiro(item.valor)
                    font.pixelSize: pagina.telaPequena ? 18 : 22
                    font.bold: true
                    color: pagina.textoSobre(item.cor)
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 11
                }
            }
            Circulo {
                color: item.corCirculo
                codigo: item.codigo
            }
        }
    }

    // The footer's content: room at the foot of the list.
    component BotoesRodape: Item { implicitHeight: 8 }

    CustomBackground { anchors.fill: parent }

    ListView {
        id: lista
        objectName: "listaPainel"
        anchors.fill: parent
        model: 4
        spacing: 16
        topMargin: 12
        bottomMargin: 16
        // All four regions stay built, scrolled into view or not.
        cacheBuffer: 100000
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        delegate: Loader {
            required property int index
            readonly property real margem: pagina.telaPequena ? 8 : 16
            x: margem
            width: ListView.view.width - 2 * margem
            sourceComponent: pagina.mainListBuilder(index)
        }
    }

    Component {
        id: regiaoFinanceiro
        Item {
            objectName: "regiaoFinanceiro"
            implicitHeight: painelFinanceiro.y + painelFinanceiro.implicitHeight
            Painel {
                id: painelFinanceiro
                y: figura.height / 2
                width: parent.width
                topPadding: figura.height / 2 + 8
                ColumnLayout {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    spacing: 8
                    Label {
                        Layout.alignment: Qt.AlignHCenter
                        text: "Dashboard"
                        font.pixelSize: pagina.telaPequena ? 22 : 26
                        font.bold: true
                        color: Tema.textoClaro
                    }
                    ContainerGrade {
                        Layout.fillWidth: true
                        LinhaGrade {
                            ColunaPainel {
                                Cartao {
                                    id: cartaoResumo
                                    objectName: "cartaoResumoFinanceiro"
                                    vizinho: cartaoFluxo
                                    ColumnLayout {
                                        anchors.fill: parent
                                        spacing: 10
                                        RowLayout {
                                            Titulo { text: "Resumo Financeiro"; Layout.fillWidth: true }
                                            SeletorPeriodo {
                                                objectName: "periodoFinanceiro"
                                                model: logica.dropDownPeriodoAnterior
                                                escolhido: logica.itemDropDownFinanceiro
                                                onEscolher: (periodo) => logica.selecionarPeriodoFinanceiro(periodo)
                                            }
                                        }
                                        Divisor {}
                                        // Two tiles of equal width; they take the height the card has to spare.
                                        Item {
                                            id: tilesResumo
                                            readonly property real espaco: 10
                                            Layout.fillWidth: true
                                            Layout.fillHeight: true
                                            implicitHeight: Math.max(tileReceitas.implicitHeight, tileDespesas.implicitHeight)
                                            Tile {
                                                id: tileReceitas
                                                objectName: "tileReceitas"
                                                width: (tilesResumo.width - tilesResumo.espaco) / 2
                                                height: tilesResumo.height
                                                acao: pagina.chamarContasReceber
                                                contentItem: ItemResumoFinanceiro {
                                                    rotulo: "Receitas"
                                                    valor: logica.totalReceitas
                                                    cor: pagina.azulEscuro
                                                    codigo: 0xF651
                                                }
                                            }
                                            Tile {
                                                id: tileDespesas
                                                objectName: "tileDespesas"
                                                x: width + tilesResumo.espaco
                                                width: (tilesResumo.width - tilesResumo.espaco) / 2
                                                height: tilesResumo.height
                                                acao: pagina.chamarContasPagar
                                                contentItem: ItemResumoFinanceiro {
                                                    rotulo: "Despesas"
                                                    valor: logica.totalDespesas
                                                    cor: pagina.vermelhoEscuro
                                                    codigo: 0xF653
                                                }
                                            }
                                        }
                                        Label {
                                            objectName: "saldoResumo"
                                            Layout.fillWidth: true
                                            horizontalAlignment: Text.AlignHCenter
                                            text: "Saldo: " + pagina.dinheiro(logica.totalReceitas - logica.totalDespesas)
                                            font.pixelSize: pagina.telaPequena ? 17 : 20
                                            font.bold: true
                                            color: logica.totalDespesas > logica.totalReceitas ? Tema.vermelhoTexto : Tema.azulTexto
                                        }
                                    }
                                }
                            }
                            ColunaPainel {
                                Cartao {
                                    id: cartaoFluxo
                                    objectName: "cartaoFluxoCaixa"
                                    vizinho: cartaoResumo
                                    ColumnLayout {
                                        anchors.left: parent.left
                                        anchors.right: parent.right
                                        spacing: 10
                                        RowLayout {
                                            Titulo { text: "Fluxo de Caixa"; Layout.fillWidth: true }
                                            SeletorPeriodo {
                                                objectName: "periodoFluxo"
                                                model: logica.dropDownPeriodoPosterior
                                                escolhido: logica.itemDropDownFluxo
                                                onEscolher: (periodo) => logica.selecionarPeriodoFluxo(periodo)
                                            }
                                        }
                                        Divisor {}
                                        ItemFinanceiro {
                                            Layout.fillWidth: true
                                            rotulo: "A Receber"
                                            valor: logica.totalReceber
                                            cor: pagina.azulClaro
                                            corCirculo: pagina.azulEscuro
                                            codigo: 0xF4C0
                                        }
                                        ItemFinanceiro {
                                            Layout.fillWidth: true
                                            rotulo: "A Pagar"
                                            valor: logica.totalPagar
                                            cor: pagina.vermelhoClaro
                                            corCirculo: pagina.vermelhoEscuro
                                            codigo: 0xF4C0
                                        }
                                        ItemFinanceiro {
                                            Layout.fillWidth: true
                                            rotulo: "Saldo"
                                            valor: logica.totalReceber - logica.totalPagar
                                            cor: pagina.verdeClaro
                                            corCirculo: pagina.verdeEscuro
                                            codigo: 0xF688
                                        }
                                    }
                                }
                            }
                        }
                        LinhaGrade {
                            ColunaPainel {
                                ItemFinanceiro {
                                    rotulo: "Recebimentos Vencidos"
                                    valor: logica.totalRecebimentosVencidos
                                    cor: pagina.azulCartao
                                    corCirculo: pagina.azulEscuro
                                    codigo: 0xF129
                                    acao: pagina.chamarContasReceber
                                }
                            }
                            ColunaPainel {
                                ItemFinanceiro {
                                    rotulo: "Pagamentos Vencidos"
                                    valor: logica.totalPagamentosVencidos
                                    cor: pagina.vermelhoClaro
                                    corCirculo: pagina.vermelhoEscuro
                                    codigo: 0xF129
                                    acao: pagina.chamarContasPagar
                                }
                            }
                        }
                    }
                }
            }
            Image {
                id: figura
                anchors.horizontalCenter: parent.horizontalCenter
                width: pagina.telaPequena ? 72 : 88
                height: width
                source: "qrc:/Norvak/assets/images/dashboard-icon.png"
                fillMode: Image.PreserveAspectFit
                smooth: true
                mipmap: true
            }
        }
    }

    Component {
        id: regiaoVendas
        Painel {
            objectName: "regiaoVendas"
            ColumnLayout {
                anchors.left: parent.left
                anchors.right: parent.right
                spacing: 10
                Titulo { text: "Desempenho de Vendas" }
                Divisor {}
                Tile {
                    objectName: "tileVendas"
                    Layout.fillWidth: true
                    acao: pagina.chamarVendas
                    contentItem: ColumnLayout {
                        spacing: 4
                        RowLayout {
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 4
                                Label {
                                    text: "Total das Vendas"
                                    font.pixelSize: 14
                                    color: Tema.secundaria
                                }
                                Label {
                                    objectName: "valor:Total das Vendas"
                                    Layout.fillWidth: true
                                    text: pagina.dinheiro(logica.totalVendas)
                                    font.pixelSize: pagina.telaPequena ? 18 : 24
                                    font.bold: true
                                    color: Tema.textoClaro
                                    fontSizeMode: Text.HorizontalFit
                                    minimumPixelSize: 11
                                }
                            }
                            SeletorPeriodo {
                                objectName: "periodoVendas"
                                model: logica.dropDownPeriodoAnterior
                                escolhido: logica.itemDropDownVendas
                                onEscolher: (periodo) => logica.selecionarPeriodoVendas(periodo)
                            }
                        }
                        GraficoVendas {
                            Layout.fillWidth: true
                            Layout.preferredHeight: pagina.telaPequena ? 140 : 180
                            serie: logica.graficos[logica.indiceGrafico]
                        }
                    }
                }
            }
        }
    }

    Component {
        id: regiaoEstoque
        Painel {
            objectName: "regiaoEstoque"
            ColumnLayout {
                anchors.left: parent.left
                anchors.right: parent.right
                spacing: 10
                Titulo { text: "Posição do Estoque" }
                Divisor {}
                Tile {
                    objectName: "tileEstoque"
                    Layout.fillWidth: true
                    acao: pagina.chamarEstoque
                    contentItem: RowLayout {
                        spacing: 12
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 4
                            Label {
                                Layout.fillWidth: true
                                text: "Itens com Estoque Crítico"
                                font.pixelSize: 14
                                color: Tema.secundaria
                                wrapMode: Text.Wrap
                            }
                            Label {
                                objectName: "contagemEstoqueCritico"
                                // No query feeds this figure yet.
                                text: "0"
                                font.pixelSize: pagina.telaPequena ? 18 : 24
                                font.bold: true
                                color: Tema.textoClaro
                            }
                        }
                        Rectangle {
                            implicitWidth: 48
                            implicitHeight: 48
                            radius: 6
                            color: Tema.vermelho
                            Icone {
                                anchors.centerIn: parent
                                codigo: 0xF4DE
                                color: Tema.textoClaro
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: rodapeTela
        Pane {
            objectName: "rodapeTela"
            Material.background: "#E0E0E0"
            Material.elevation: 1
            padding: 4
            BotoesRodape { anchors.left: parent.left; anchors.right: parent.right }
        }
    }
}
