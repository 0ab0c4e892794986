import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Norvak

// The frame of the entry forms: the title bar with the save button (busy while a posting is under
// way), a scrolling body holding the 12-column grid container (its children are the form's rows),
// F12 to save, the save question, and the system boxes that the form's logic (a PersistePageLogica)
// asks for. "Salvar" and F12 run the fields' validators and hand the outcome to logica.salvar; the
// logic asks the save question (confirmarSalvamento) and "Sim" posts (executarSalvamento). While a
// posting is sent again a band at the foot says so; a failure that allows it offers "Guardar para
// enviar depois". A user without the right to post here sees the form, its save disabled and a red
// band at the foot saying why (semDireito). Leaving by the back arrow, Escape or the system back asks
// the logic first. Emits fechada when it leaves the stack, however it closes. Each form hands `rota`
// and `guardado` to its logic. A scanner's codes go to logica.tratarLeitura, never into a field.
//     PersistePageBase {
//         logica: EstoquePersistePageLogica { conexao: ConexaoDaSessao.atual; registro: pagina.registro; titulo: pagina.titulo }
//         camposValidados: [campoMovimento, campoQuantidade]
//         campoInicial: campoQuantidade.campo
//         LinhaGrade { ... }  LegendaObrigatorio {}  DivisorPersiste {}
//     }
Page {
    id: pagina
    Accessible.name: logica ? logica.titulo : titulo

    property QtObject logica
    // Handed over by the list screen that opens the form.
    property var registro: null
    property string titulo
    // This form's name in the route table (the outbox opens it again by it).
    property string rota
    // Handed over by the outbox: the kept posting this form corrects, 0 for none.
    property double guardado: 0
    // Fields with validar() and autoValidate (CampoTexto, CampoMoeda, CampoSelecao).
    property var camposValidados: []
    // The item that holds the cursor when the form opens, if any.
    property Item campoInicial: null
    // Handed over by the list screen: the record came from rows shown while the server could not be
    // reached (its logic's registroSemConexao).
    property bool registroSemConexao: false
    default property alias conteudo: container.data
    readonly property alias corpo: corpo

    signal fechada()

    // F12 saves; the other keys of the form's map do nothing here.
    function tratarAcoesAtalhos(intent) {
        if (intent.tipo === AtalhoTelaType.Salvar)
            salvar()
    }
    function salvar() { logica.salvar(validarCampos()) }
    function fechar() { Navegacao.pilhaDe(pagina).pop() }
    // Every way of leaving except the save step comes here.
    function pedirVolta() {
        if (logica.avisarUsuarioFormAlterado())
            fechar()
    }
    // Runs every validator, so that each field shows its message; true when all pass.
    function validarCampos() {
        let valido = true
        for (const campo of camposValidados)
            valido = campo.validar() && valido
        return valido
    }

    Binding { target: pagina.logica; property: "registroSemConexao"; value: pagina.registroSemConexao }

    Component.onCompleted: GradeResponsiva.configurar(12, 10)
    StackView.onActivated: if (campoInicial) campoInicial.forceActiveFocus()
    StackView.onRemoved: fechada()
    Keys.onEscapePressed: pedirVolta()

    Connections {
        target: pagina.logica
        function onInformar(mensagem) { CaixasDeDialogo.gerarDialogBoxInformacao(pagina, mensagem) }
        function onCorrigirErros() { CaixasDeDialogo.showInSnackBar(pagina) }
        function onConfirmarSalvamento() { perguntaSalvar.open() }
        function onPerguntarSaida() { CaixasDeDialogo.gerarDialogBoxFormAlterado(pagina) }
        function onAvisarErro(mensagem) {
            if (pagina.logica.podeGuardar)
                CaixasDeDialogo.gerarDialogBoxGuardar(pagina, mensagem, pagina.logica.avisoGuarda,
                                                      () => pagina.logica.guardarParaDepois())
            else
                CaixasDeDialogo.gerarDialogBoxErro(pagina, mensagem)
        }
        function onConcluido() { pagina.fechar() }
        function onOferecerReenvio(mensagem) {
            CaixasDeDialogo.showDialogDesktop(pagina, mensagem, () => pagina.logica.executarSalvamento(),
                                              TipoCaixaDialogo.Pergunta, CaixasDeDialogo.tituloPergunta)
        }
        function onEdicaoChanged() {
            for (const campo of pagina.camposValidados)
                campo.autoValidate = pagina.logica.autoValidate
        }
    }

    header: BarraTitulo {
        id: barra
        titulo: pagina.logica ? pagina.logica.titulo : pagina.titulo
        // Room at the right for the save action, which sits on the bar itself.
        rightPadding: acoes.width + 8
        onVoltar: pagina.pedirVolta()

        Item {
            id: acoes
            parent: barra
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: botaoSalvar.width
            height: botaoSalvar.height
            // Without the right to post here the button is disabled; the foot says why.
            BotoesAppBarPersistePage {
                id: botaoSalvar
                visible: !pagina.logica.salvando
                acao: pagina.logica.semDireito === "" ? () => pagina.salvar() : null
            }
            BusyIndicator {
                objectName: "salvando"
                anchors.centerIn: parent
                width: 36
                height: 36
                visible: pagina.logica.salvando
                running: visible
                Material.accent: Tema.textoEscuro
            }
        }
    }

    footer: Column {
        // Why this user cannot save here, from the moment the form opens.
        Label {
            objectName: "avisoSemDireito"
            width: parent.width
            visible: text !== ""
            text: pagina.logica ? pagina.logica.semDireito : ""
            padding: 12
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 15
            color: Tema.textoClaro
            background: Rectangle { color: Tema.vermelho }
        }
        // "Sem resposta do servidor. Tentando de novo (2 de 4)…" while a posting is sent again.
        Label {
            objectName: "faixaEnvio"
            width: parent.width
            visible: text !== ""
            text: pagina.logica ? pagina.logica.textoEnvio : ""
            padding: 12
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 15
            color: Tema.textoEscuro
            background: Rectangle { color: Tema.ambarClaro }
        }
    }

    DetectorAtalhos { tela: pagina; atalhos: AtalhosDesktopWeb.getAtalhosPersistePage() }
    LeituraCodigos { tela: pagina; logica: pagina.logica }

    CaixaDialogo {
        id: perguntaSalvar
        tipo: TipoCaixaDialogo.Pergunta
        titulo: CaixasDeDialogo.tituloPergunta
        mensagem: CaixasDeDialogo.mensagemConfirmacao
        acao: () => pagina.logica.executarSalvamento()
    }

    Flickable {
        id: corpo
        objectName: "corpoPersiste"
        anchors.fill: parent
        contentHeight: container.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ContainerGrade {
            id: container
            width: corpo.width
        }
    }
}
