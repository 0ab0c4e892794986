import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Norvak

// The application frame: splash screen during the start-up wait, then the login screen as the
// start screen; every other screen is pushed onto the same stack.
ApplicationWindow {
    id: app

    // Milliseconds of the start-up wait; tests of later screens set it to 0.
    property int esperaInicialMs: 7000
    property bool esperaConcluida: false
    readonly property bool iniciando: !esperaConcluida
    readonly property alias pilha: pilha
    // The picture tour's scripts run in this window's scope, out of sight of the module's types:
    // these lend them the system boxes and the date picker.
    readonly property var caixas: CaixasDeDialogo
    readonly property var calendario: Calendario

    width: 1280
    height: 800
    visible: true
    title: "NORVAK Sistemas"
    color: Tema.fundo

    Material.theme: Material.Dark
    Material.primary: Tema.verde
    Material.accent: Tema.verde
    Material.background: Tema.fundo
    Material.foreground: Tema.textoClaro

    // Opens the screen of a route name over the current one.
    function navegar(nome) {
        return Navegacao.abrirRota(pilha, nome)
    }

    // Goes back one screen: the page on top may refuse (a form with unsaved changes asks first).
    function voltar() {
        const topo = pilha.currentItem
        if (topo && typeof topo.pedirVolta === "function") {
            topo.pedirVolta()
            return
        }
        if (pilha.depth > 1)
            pilha.pop()
    }

    Timer {
        id: esperaInicial
        interval: app.esperaInicialMs
        running: true
        onTriggered: {
            Sessao.popularObjetosPrincipais()
            app.esperaConcluida = true
            pilha.replace(null, Rotas.definirRotas("/").pagina)
        }
    }

    // The server ended the session: the login opens over whatever screen is on display. It is built
    // the first time a session ends, not at start: most runs never need it.
    property ReentradaPopup reentrada: null
    Component { id: componenteReentrada; ReentradaPopup {} }
    Connections {
        target: Sessao
        function onSessaoEncerrada() {
            if (!app.reentrada)
                app.reentrada = componenteReentrada.createObject(app.contentItem)
            app.reentrada.open()
        }
    }

    StackView {
        id: pilha
        anchors.fill: parent
        anchors.bottomMargin: teclado.ocupado
        // The screen on top takes the focus from a field of the one beneath (the login's password once
        // logged in), so that the field's on-screen keyboard goes away; a form focuses its first field
        // itself once shown.
        onCurrentItemChanged: if (currentItem) currentItem.forceActiveFocus()
        focus: true
        initialItem: SplashScreenPage {}
        Keys.onBackPressed: (evento) => {
            evento.accepted = pilha.depth > 1
            app.voltar()
        }
    }
    ToqueDuranteTransicao { anchors.fill: pilha; pilha: pilha }
    TecladoNaJanela { id: teclado }
    CampoAcimaDoTeclado { janela: app; alturaUtil: pilha.height }
}
