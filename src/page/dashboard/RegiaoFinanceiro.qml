import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Norvak

// The dashboard's first region: the round picture half over a dark panel holding the heading, the
// financial summary and the cash flow side by side (or one under the other below the xl class), and
// the overdue receivables and payables.
Item {
    id: regiao
    required property DashboardPageLogica logica
    // The tiles' actions.
    property var chamarContasReceber: null
    property var chamarContasPagar: null
    readonly property bool telaPequena: Biblioteca.isTelaPequena(Window.width)

    objectName: "regiaoFinanceiro"
    implicitHeight: painelFinanceiro.y + painelFinanceiro.implicitHeight

    PainelDashboard {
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
                font.pixelSize: regiao.telaPequena ? 22 : 26
                font.bold: true
                color: Tema.textoClaro
            }
            ContainerGrade {
                Layout.fillWidth: true
                LinhaGrade {
                    ColunaPainel {
                        CartaoDashboard {
                            id: cartaoResumo
                            objectName: "cartaoResumoFinanceiro"
                            vizinho: cartaoFluxo
                            ColumnLayout {
                                anchors.fill: parent
                                spacing: 10
                                RowLayout {
                                    TituloDashboard { text: "Resumo Financeiro"; Layout.fillWidth: true }
                                    SeletorPeriodo {
                                        objectName: "periodoFinanceiro"
                                        model: regiao.logica.dropDownPeriodoAnterior
                                        escolhido: regiao.logica.itemDropDownFinanceiro
                                        onEscolher: (periodo) => regiao.logica.selecionarPeriodoFinanceiro(periodo)
                                    }
                                }
                                DivisorDashboard {}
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
                                        acao: regiao.chamarContasReceber
                                        contentItem: ItemResumoFinanceiro {
                                            rotulo: "Receitas"
                                            valor: regiao.logica.totalReceitas
                                            cor: Tema.azulEscuro
                                            codigo: 0xF651
                                        }
                                    }
                                    Tile {
                                        id: tileDespesas
                                        objectName: "tileDespesas"
                                        x: width + tilesResumo.espaco
                                        width: (tilesResumo.width - tilesResumo.espaco) / 2
                                        height: tilesResumo.height
                                        acao: regiao.chamarContasPagar
                                        contentItem: ItemResumoFinanceiro {
                                            rotulo: "Despesas"
                                            valor: regiao.logica.totalDespesas
                                            cor: Tema.vermelhoEscuro
                                            codigo: 0xF653
                                        }
                                    }
                                }
                                Label {
                                    objectName: "saldoResumo"
                                    Layout.fillWidth: true
                                    horizontalAlignment: Text.AlignHCenter
                                    text: "Saldo: " + Constantes.formatarDinheiro(regiao.logica.totalReceitas
                                                                                 - regiao.logica.totalDespesas)
                                    font.pixelSize: regiao.telaPequena ? 17 : 20
                                    font.bold: true
                                    color: regiao.logica.totalDespesas > regiao.logica.totalReceitas
                                           ? Tema.vermelhoTexto : Tema.azulTexto
                                }
                            }
                        }
                    }
                    ColunaPainel {
                        CartaoDashboard {
                            id: cartaoFluxo
                            objectName: "cartaoFluxoCaixa"
                            vizinho: cartaoResumo
                            ColumnLayout {
                                anchors.left: parent.left
                                anchors.right: parent.right
                                spacing: 10
                                RowLayout {
                                    TituloDashboard { text: "Fluxo de Caixa"; Layout.fillWidth: true }
                                    SeletorPeriodo {
                                        objectName: "periodoFluxo"
                                        model: regiao.logica.dropDownPeriodoPosterior
                                        escolhido: regiao.logica.itemDropDownFluxo
                                        onEscolher: (periodo) => regiao.logica.selecionarPeriodoFluxo(periodo)
                                    }
                                }
                                DivisorDashboard {}
                                ItemFinanceiro {
                                    Layout.fillWidth: true
                                    rotulo: "A Receber"
                                    valor: regiao.logica.totalReceber
                                    cor: Tema.azulClaro
                                    corCirculo: Tema.azulEscuro
                                    codigo: 0xF4C0
                                }
                                ItemFinanceiro {
                                    Layout.fillWidth: true
                                    rotulo: "A Pagar"
                                    valor: regiao.logica.totalPagar
                                    cor: Tema.vermelhoClaro
                                    corCirculo: Tema.vermelhoEscuro
                                    codigo: 0xF4C0
                                }
                                ItemFinanceiro {
                                    Layout.fillWidth: true
                                    rotulo: "Saldo"
                                    valor: regiao.logica.totalReceber - regiao.logica.totalPagar
                                    cor: Tema.verdeClaro
                                    corCirculo: Tema.verdeEscuro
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
                            valor: regiao.logica.totalRecebimentosVencidos
                            cor: Tema.azulCartao
                            corCirculo: Tema.azulEscuro
                            codigo: 0xF129
                            acao: regiao.chamarContasReceber
                        }
                    }
                    ColunaPainel {
                        ItemFinanceiro {
                            rotulo: "Pagamentos Vencidos"
                            valor: regiao.logica.totalPagamentosVencidos
                            cor: Tema.vermelhoClaro
                            corCirculo: Tema.vermelhoEscuro
                            codigo: 0xF129
                            acao: regiao.chamarContasPagar
                        }
                    }
                }
            }
        }
    }
    Image {
        id: figura
        anchors.horizontalCenter: parent.horizontalCenter
        width: regiao.telaPequena ? 72 : 88
        height: width
        source: "qrc:/Norvak/assets/images/dashboard-icon.png"
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
    }
}
