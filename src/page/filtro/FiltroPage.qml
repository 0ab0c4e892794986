import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Norvak

// The filter dialog, a full-screen page over a list: the column, the value and, on the dispatch list,
// the period. The magnifier and Enter in the value field both confirm; concluido hands the list the
// Filtro (see FiltroPageLogica), or null when the dialog is left by its close button or back.
Page {
    id: pagina
    Accessible.name: titulo
    objectName: "FiltroPage"

    property string titulo
    property string colunaPadrao
    property var colunas: []
    property bool exibirPeriodo: false
    property bool confirmado: false
    readonly property alias logica: logica

    signal concluido(var filtro)

    function fechar() { Navegacao.pilhaDe(pagina).pop() }
    function confirmar() {
        if (confirmado)
            return
        confirmado = true
        logica.valor = campoValor.text
        concluido(logica.confirmar())
        fechar()
    }

    StackView.onActivated: campoValor.campo.forceActiveFocus()
    StackView.onRemoved: if (!confirmado) concluido(null)

    FiltroPageLogica {
        id: logica
        colunas: pagina.colunas
        colunaPadrao: pagina.colunaPadrao
    }

    header: ToolBar {
        Material.background: Tema.fundo
        Material.foreground: Tema.textoClaro
        RowLayout {
            anchors.fill: parent
            spacing: 4
            ToolButton {
                objectName: "botaoFecharFiltro"
                contentItem: Icone { codigo: 0xf00d; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                Accessible.name: "Fechar"
                onClicked: pagina.fechar()
            }
            Label {
                Layout.fillWidth: true
                text: pagina.titulo
                font.pixelSize: 20
                font.bold: true
                elide: Label.ElideRight
            }
            ToolButton {
                objectName: "botaoConfirmarFiltro"
                contentItem: Icone { codigo: 0xf002; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                Accessible.name: "Filtrar"
                onClicked: pagina.confirmar()
            }
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: coluna.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: coluna
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 16

            CampoSelecao {
                id: campoColuna
                objectName: "campoColuna"
                Layout.fillWidth: true
                decoracao: WidgetsInput.getInputDecoration("Selecione a coluna para o filtro", "Coluna", false)
                opcoes: pagina.colunas
                valor: pagina.colunas[logica.indiceColuna] ?? ""
                negrito: false
                onEscolhido: (texto) => logica.campo = String(pagina.colunas.indexOf(texto))
                // Back to the value once the column is picked, so typing and Enter go on at once.
                Connections {
                    target: campoColuna.caixa.popup
                    function onClosed() { campoValor.campo.forceActiveFocus() }
                }
            }
            CampoTexto {
                id: campoValor
                objectName: "campoValor"
                Layout.fillWidth: true
                decoracao: WidgetsInput.getInputDecoration("Informe o valor para o filtro", "Filtro", false)
                onAccepted: pagina.confirmar()
            }
            Label {
                visible: pagina.exibirPeriodo
                text: "Data Inicial"
                color: Tema.secundaria
            }
            DatePickerItem {
                objectName: "dataInicial"
                Layout.fillWidth: true
                visible: pagina.exibirPeriodo
                dataSelecionada: logica.dataInicial
                aoSelecionarData: (dia) => logica.dataInicial = dia
            }
            Label {
                visible: pagina.exibirPeriodo
                text: "Data Final"
                color: Tema.secundaria
            }
            DatePickerItem {
                objectName: "dataFinal"
                Layout.fillWidth: true
                visible: pagina.exibirPeriodo
                dataSelecionada: logica.dataFinal
                aoSelecionarData: (dia) => logica.dataFinal = dia
            }
        }
    }
}
