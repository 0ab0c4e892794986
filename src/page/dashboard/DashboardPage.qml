import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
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

    DashboardPageLogica { id: logica; conexao: ConexaoDaSessao.atual }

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

    CustomBackground { anchors.fill: parent }

    // The four regions, one under the other, scrolled as one.
    Flickable {
        id: lista
        objectName: "listaPainel"
        readonly property real margem: pagina.telaPequena ? 8 : 16
        anchors.fill: parent
        contentWidth: width
        contentHeight: regioes.implicitHeight + regioes.y + 16
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: regioes
            x: lista.margem
            y: 12
            width: lista.width - 2 * lista.margem
            spacing: 16
            RegiaoFinanceiro {
                Layout.fillWidth: true
                logica: pagina.logica
                chamarContasReceber: pagina.chamarContasReceber
                chamarContasPagar: pagina.chamarContasPagar
            }
            RegiaoVendas {
                Layout.fillWidth: true
                logica: pagina.logica
                chamarVendas: pagina.chamarVendas
            }
            RegiaoEstoque {
                Layout.fillWidth: true
                chamarEstoque: pagina.chamarEstoque
            }
            RodapeTela { Layout.fillWidth: true }
        }
    }
}
