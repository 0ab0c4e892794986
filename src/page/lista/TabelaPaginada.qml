import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Norvak

// The paged table of a list screen: its heading, the captions (italic; a tap sorts, the sorted one
// shows the arrow), the rows of the page on display, and the pager. Dragging the rows down past their
// top reloads the list (pull-to-refresh) and shows the indicator until that load completes.
Item {
    id: raiz

    property QtObject logica
    property string titulo
    property color corMarcacao
    // The row a scanner's read marked.
    property color corLida: Qt.rgba(0.188, 1, 0.318, 0.22)
    readonly property var fonte: logica ? logica.fonteDados : null
    readonly property var descricoes: fonte ? fonte.descricoes : []
    // Preferred widths; the column that expands takes what the view has left over.
    readonly property var larguras: {
        let soma = 0
        for (const c of descricoes)
            soma += c.largura
        const sobra = Math.max(0, areaTabela.width - soma)
        return descricoes.map((c) => c.largura + (c.expandir ? sobra : 0))
    }
    // A finger's 48 on a phone; a mouse's 44 on a large window.
    readonly property real alturaLinha: Biblioteca.isTelaPequena(width) ? 48 : 44
    readonly property real limiteArraste: -40
    readonly property alias linhas: linhas
    readonly property alias campoBusca: campoBusca

    onLargurasChanged: linhas.forceLayout()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Label {
            objectName: "tituloTabela"
            Layout.fillWidth: true
            Layout.topMargin: 12
            Layout.bottomMargin: 8
            text: raiz.titulo
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 24
            font.bold: true
            color: Tema.verde
            elide: Text.ElideRight
        }

        CampoBuscaLista {
            id: campoBusca
            Layout.fillWidth: true
            Layout.maximumWidth: 520
            Layout.alignment: Qt.AlignHCenter
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            Layout.bottomMargin: 8
            logica: raiz.logica
        }

        FaixaSemConexao { logica: raiz.logica }

        // While the rows are a filtered load: what the filter is, and the way back to the whole list.
        Rectangle {
            objectName: "faixaFiltro"
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            Layout.bottomMargin: 8
            visible: raiz.logica !== null && raiz.logica.textoFiltroAtivo !== ""
            implicitHeight: 44
            radius: 4
            color: Tema.cartaoEscuro
            border.color: Tema.verde

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 4
                spacing: 8
                Icone { codigo: 0xf0b0; color: Tema.verde }
                RotuloElidido {
                    objectName: "textoFiltroAtivo"
                    Layout.fillWidth: true
                    text: raiz.logica ? raiz.logica.textoFiltroAtivo : ""
                }
                ToolButton {
                    objectName: "botaoLimparFiltro"
                    text: "Limpar"
                    enabled: raiz.logica !== null && !raiz.logica.carregando
                    Accessible.name: "Limpar filtro"
                    ToolTip.visible: hovered
                    ToolTip.text: "Mostrar a lista inteira"
                    onClicked: raiz.logica.refrescarTela()
                }
            }
        }

        Item {
            id: areaTabela
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true

            HorizontalHeaderView {
                id: cabecalho
                objectName: "cabecalhoTabela"
                anchors.left: parent.left
                anchors.right: parent.right
                syncView: linhas
                clip: true
                delegate: Rectangle {
                    id: celulaCabecalho
                    required property int column
                    readonly property var coluna: raiz.descricoes[column] ?? ({})
                    readonly property bool ordenada: raiz.logica !== null && raiz.logica.indiceColunaOrdenada === column
                    objectName: "cabecalho:" + (coluna.legenda ?? "")
                    implicitWidth: 100
                    implicitHeight: 48
                    color: Tema.superficie

                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 12
                        anchors.rightMargin: 12
                        spacing: 4
                        layoutDirection: celulaCabecalho.coluna.numerica ? Qt.RightToLeft : Qt.LeftToRight
                        Label {
                            text: celulaCabecalho.coluna.legenda ?? ""
                            font.italic: true
                            font.bold: true
                            font.pixelSize: 14
                            color: celulaCabecalho.ordenada ? Tema.textoClaro : Tema.secundaria
                            elide: Text.ElideRight
                            Layout.maximumWidth: celulaCabecalho.width - 24 - (celulaCabecalho.ordenada ? 17 : 0)
                        }
                        Icone {
                            objectName: "setaOrdenacao"
                            visible: celulaCabecalho.ordenada
                            codigo: raiz.logica && !raiz.logica.ordemCrescente ? 0xf063 : 0xf062
                            font.pixelSize: 13
                            color: Tema.textoClaro
                        }
                        Item { Layout.fillWidth: true }
                    }
                    Rectangle {
                        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                        height: 1
                        color: Tema.terciaria
                    }
                    HoverHandler { id: sobreCabecalho }
                    TapHandler { onTapped: raiz.logica.ordenarPorColuna(celulaCabecalho.column) }
                    ToolTip.text: coluna.dica ?? ""
                    ToolTip.visible: sobreCabecalho.hovered && ToolTip.text !== ""
                    ToolTip.delay: 600
                }
            }

            TableView {
                id: linhas
                objectName: "linhasTabela"
                anchors.top: cabecalho.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                clip: true
                model: raiz.fonte
                columnWidthProvider: (coluna) => raiz.larguras[coluna] ?? 0
                rowHeightProvider: () => raiz.alturaLinha
                // Vertical dragging stays possible when the rows fit, so that the list can be pulled down.
                flickableDirection: contentWidth > width + 1 ? Flickable.HorizontalAndVerticalFlick
                                                             : Flickable.VerticalFlick
                ScrollBar.vertical: ScrollBar {}
                ScrollBar.horizontal: ScrollBar {}
                onDragEnded: {
                    if (verticalOvershoot < raiz.limiteArraste)
                        raiz.logica.puxarParaAtualizar()
                }

                delegate: Rectangle {
                    id: celula
                    required property int row
                    required property int column
                    required property string display
                    required property bool numerica
                    required property bool marcada
                    required property bool lida
                    required property string resumo
                    implicitHeight: raiz.alturaLinha
                    // A screen reader hears a row's material and balance at its first cell, and each
                    // other cell with its caption; pressing it opens the row's form, as a tap does.
                    Accessible.role: Accessible.Cell
                    Accessible.name: column === 0 ? resumo : (raiz.descricoes[column]?.legenda ?? "") + ": " + display
                    Accessible.onPressAction: raiz.fonte.detalhar(celula.row)
                    color: lida ? raiz.corLida : marcada ? raiz.corMarcacao : "transparent"

                    Label {
                        anchors.fill: parent
                        anchors.leftMargin: 12
                        anchors.rightMargin: 12
                        Accessible.ignored: true
                        text: celula.display
                        horizontalAlignment: celula.numerica ? Text.AlignRight : Text.AlignLeft
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        font.pixelSize: 14
                    }
                    Rectangle {
                        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                        height: 1
                        color: Tema.divisor
                    }
                    // The row a read marked: a green frame around the whole row.
                    Item {
                        anchors.fill: parent
                        visible: celula.lida
                        Rectangle {
                            anchors { left: parent.left; right: parent.right; top: parent.top }
                            height: 2
                            color: Tema.verde
                        }
                        Rectangle {
                            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                            height: 2
                            color: Tema.verde
                        }
                        Rectangle {
                            visible: celula.column === 0
                            anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
                            width: 4
                            color: Tema.verde
                        }
                        Rectangle {
                            visible: celula.column === raiz.descricoes.length - 1
                            anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
                            width: 2
                            color: Tema.verde
                        }
                    }
                    TapHandler { onTapped: raiz.fonte.detalhar(celula.row) }
                }
            }

            BusyIndicator {
                objectName: "indicadorAtualizacao"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: cabecalho.bottom
                anchors.topMargin: 8
                width: 40
                height: 40
                visible: (raiz.logica && raiz.logica.atualizandoPorArraste) || linhas.verticalOvershoot < raiz.limiteArraste
                running: visible
            }
        }

        PaginadorTabela {
            Layout.fillWidth: true
            fonte: raiz.fonte
            logica: raiz.logica
        }
    }
}
