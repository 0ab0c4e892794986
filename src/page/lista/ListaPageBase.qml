import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Norvak
import Norvak.Codigos

// The frame of the paged list screens: title bar, the paged table (or the spinner of the first load,
// or what made it fail with "Tentar novamente"), and the bottom bar with the filter button. F11 opens
// the filter dialog, a tap on a row opens the screen's form, and the list reloads when it closes.
// Ctrl+F or F3 puts the focus in the search field; F8 or the report button offers the PDF and CSV
// reports of the rows on display. A finished report opens in the system's viewer on a large window;
// a small one asks first. A scanner's code marks its row; read again, or Enter, opens it. "Escanear"
// opens the camera view above the table; each code it reads goes to logica.tratarLeitura, as a
// scanner's would.
//     ListaPageBase {
//         logica: EstoqueListaPageLogica { conexao: ConexaoDaSessao.atual }   // a ListaPageLogica
//         tituloTabela: "Lista de Materiais"
//         persistePage: Component { EstoquePersistePage {} }
//         tituloPersiste: "Manuteção Estoque"
//     }
Page {
    id: pagina
    Accessible.name: logica ? logica.titulo : ""

    // The screen's logic, a ListaPageLogica.
    property QtObject logica
    property string tituloTabela
    // The form pushed for a tapped row, built with {registro, titulo}; it emits fechada when it closes.
    property Component persistePage
    property string tituloPersiste
    // Background of marked rows.
    property color corMarcacao: Qt.rgba(0.812, 0.4, 0.475, 0.3)
    // The bottom bar's content; the filter and report buttons unless a screen gives another.
    property Component rodape: Component {
        BotoesNavigationBarListaPage {
            acao: () => pagina.logica.chamarFiltro()
            acaoRelatorio: pagina.acaoRelatorio
        }
    }
    // What the report button does: null (disabled) until rows are in and while a report is written.
    readonly property var acaoRelatorio: fonte && !logica.relatorio.gerando ? () => pagina.escolherRelatorio() : null
    readonly property var fonte: logica ? logica.fonteDados : null
    // The camera view is open.
    property bool escaneando: false
    readonly property alias tabela: tabela

    function tratarAcoesAtalhos(intent) { logica.tratarAcoesAtalhos(intent) }
    function escolherRelatorio() { menuRelatorio.popup(8, pagina.height - pagina.footer.height - menuRelatorio.height) }
    function focarBusca() {
        tabela.campoBusca.forceActiveFocus()
        tabela.campoBusca.selectAll()
    }
    function fechar() { Navegacao.pilhaDe(pagina).pop() }

    function abrirFiltro(titulo, colunaPadrao, colunas, exibirPeriodo) {
        const dialogo = Navegacao.pilhaDe(pagina).push(componenteFiltro, {
            titulo: titulo, colunaPadrao: colunaPadrao, colunas: colunas, exibirPeriodo: exibirPeriodo })
        dialogo.concluido.connect((filtro) => pagina.logica.receberFiltro(filtro))
    }
    function abrirPersiste(registro) {
        const aberta = Navegacao.pilhaDe(pagina).push(persistePage, { registro: registro, titulo: tituloPersiste,
                                                                     registroSemConexao: logica.semConexao })
        aberta.fechada.connect(() => { if (pagina.logica) pagina.logica.refrescarTela() })
    }

    header: BarraTitulo {
        titulo: pagina.logica ? pagina.logica.titulo : ""
        onVoltar: pagina.fechar()
    }
    footer: ToolBar {
        Material.background: Tema.superficie
        // Its shadow would fall below the window's bottom edge, and Material draws it through a layer:
        // an offscreen texture of the whole bar and a pass on every frame (see BarraTitulo).
        Material.elevation: 0
        Loader {
            id: rodapeCarregado
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: pagina.rodape
        }
        BotaoEscanear {
            id: botaoEscanear
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            acao: pagina.fonte ? () => pagina.escaneando = !pagina.escaneando : null
        }
        LinhaFilaLancamentos {
            anchors { right: botaoEscanear.left; rightMargin: 8; verticalCenter: parent.verticalCenter; left: rodapeCarregado.right; leftMargin: 8 }
        }
    }

    Component {
        id: componenteFiltro
        FiltroPage {}
    }

    DetectorAtalhos { tela: pagina; atalhos: AtalhosDesktopWeb.getAtalhosListaPage() }
    Shortcut {
        sequences: [StandardKey.Find, "F3"]
        enabled: pagina.StackView.status === StackView.Active && pagina.fonte !== null
        onActivated: pagina.focarBusca()
    }

    MenuRelatorio {
        id: menuRelatorio
        logica: pagina.logica
        corMarcacao: pagina.corMarcacao
        onEscolherEtiquetas: escolhaEtiquetas.open()
    }
    EscolhaEtiquetas { id: escolhaEtiquetas; logica: pagina.logica }
    ProgressoRelatorio { relatorio: pagina.logica ? pagina.logica.relatorio : null }
    RelatorioPronto { id: relatorioPronto; relatorio: pagina.logica ? pagina.logica.relatorio : null }

    Connections {
        target: pagina.logica ? pagina.logica.relatorio : null
        function onConcluido(caminho) {
            if (Biblioteca.isTelaPequena(pagina.width) || !pagina.logica.relatorio.abrirArquivo())
                relatorioPronto.open()
        }
        function onFalhou(mensagem) {
            avisoFalha.texto = mensagem
            avisoFalha.open()
        }
    }

    Connections {
        target: pagina.logica
        function onAbrirFiltro(titulo, colunaPadrao, colunas, exibirPeriodo) {
            pagina.abrirFiltro(titulo, colunaPadrao, colunas, exibirPeriodo)
        }
        function onAbrirPersiste(registro) { pagina.abrirPersiste(registro) }
        function onEscolherRelatorio() { pagina.escolherRelatorio() }
        function onAvisarFalha(mensagem) {
            avisoFalha.texto = mensagem
            avisoFalha.open()
        }
    }

    // The first load starts once the screen is up, with the spinner showing.
    Component.onCompleted: Qt.callLater(() => { if (pagina.logica) pagina.logica.refrescarTela() })

    BusyIndicator {
        objectName: "indicadorCarga"
        anchors.centerIn: parent
        visible: !pagina.fonte && pagina.logica.falhaCarga === ""
        running: visible
    }

    ColumnLayout {
        objectName: "falhaCarga"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        visible: !pagina.fonte && pagina.logica.falhaCarga !== ""
        spacing: 16
        Icone {
            Layout.alignment: Qt.AlignHCenter
            codigo: 0xf071
            font.pixelSize: 40
            color: Tema.erro
        }
        Label {
            objectName: "textoFalhaCarga"
            Layout.fillWidth: true
            text: pagina.logica.falhaCarga
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: 16
        }
        BotaoDestaque {
            objectName: "botaoTentarNovamente"
            Layout.alignment: Qt.AlignHCenter
            text: "Tentar novamente"
            enabled: !pagina.logica.carregando
            onClicked: pagina.logica.refrescarTela()
        }
    }

    VisorLeitura {
        id: visor
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: pagina.escaneando ? Math.min(parent.height * 0.45, 360) : 0
        visible: pagina.escaneando
        ligado: pagina.escaneando && pagina.StackView.status === StackView.Active
        onLido: (codigo) => pagina.logica.tratarLeitura(codigo)
        onFechar: pagina.escaneando = false
    }

    TabelaPaginada {
        id: tabela
        anchors.top: visor.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: pagina.fonte !== null
        logica: pagina.logica
        titulo: pagina.tituloTabela
        corMarcacao: pagina.corMarcacao
    }

    AvisoSnackBar { id: avisoFalha }

    LeituraCodigos { tela: pagina; logica: pagina.logica; abrirComEnter: true }
}
