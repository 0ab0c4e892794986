import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Norvak

// The dashboard's sales region: the sales total of the chosen past period over its chart.
PainelDashboard {
    id: regiao
    required property DashboardPageLogica logica
    property var chamarVendas: null

    objectName: "regiaoVendas"
    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 10
        TituloDashboard { text: "Desempenho de Vendas" }
        DivisorDashboard {}
        Tile {
            objectName: "tileVendas"
            Layout.fillWidth: true
            acao: regiao.chamarVendas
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
                            text: Constantes.formatarDinheiro(regiao.logica.totalVendas)
                            font.pixelSize: regiao.telaPequena ? 18 : 24
                            font.bold: true
                            color: Tema.textoClaro
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 11
                        }
                    }
                    SeletorPeriodo {
                        objectName: "periodoVendas"
                        model: regiao.logica.dropDownPeriodoAnterior
                        escolhido: regiao.logica.itemDropDownVendas
                        onEscolher: (periodo) => regiao.logica.selecionarPeriodoVendas(periodo)
                    }
                }
                GraficoVendas {
                    Layout.fillWidth: true
                    Layout.preferredHeight: regiao.telaPequena ? 140 : 180
                    serie: regiao.logica.graficos[regiao.logica.indiceGrafico]
                }
            }
        }
    }
}
