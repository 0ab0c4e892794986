import QtQuick
import QtCharts
import Norvak

// The sales chart: a plain green line over the values of one series, without points, fill, grid or
// axes. The lowest value sits at the chart's foot, and a series of one value is a flat line across.
ChartView {
    id: grafico
    objectName: "graficoVendas"

    property var serie: [0]
    readonly property alias linha: linha

    legend.visible: false
    antialiasing: true
    backgroundColor: "transparent"
    plotAreaColor: "transparent"
    backgroundRoundness: 0
    margins.top: 4
    margins.bottom: 4
    margins.left: 0
    margins.right: 0

    function desenhar() {
        const valores = serie && serie.length > 0 ? serie : [0]
        // One value still needs two points to make a line.
        const pontos = valores.length === 1 ? [valores[0], valores[0]] : valores
        linha.clear()
        for (let i = 0; i < pontos.length; ++i)
            linha.append(i, pontos[i])
        eixoX.max = pontos.length - 1
        const menor = Math.min(...pontos)
        eixoY.min = menor
        eixoY.max = Math.max(...pontos) > menor ? Math.max(...pontos) : menor + 1
    }

    onSerieChanged: desenhar()
    Component.onCompleted: desenhar()

    ValueAxis {
        id: eixoX
        min: 0
        visible: false
        gridVisible: false
        lineVisible: false
        labelsVisible: false
    }
    ValueAxis {
        id: eixoY
        visible: false
        gridVisible: false
        lineVisible: false
        labelsVisible: false
    }
    LineSeries {
        id: linha
        axisX: eixoX
        axisY: eixoY
        color: Tema.verde
        width: 3
        pointsVisible: false
    }
}
