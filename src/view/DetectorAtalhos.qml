import QtQuick
import QtQuick.Controls
import Norvak

// The function keys of a screen. Place one inside the screen with its key map:
//     DetectorAtalhos { tela: pagina; atalhos: AtalhosDesktopWeb.getAtalhosListaPage() }
// A mapped key hands its AtalhoTelaIntent to tela.tratarAcoesAtalhos(intent) only while the screen is
// the active page of its StackView (or, outside a StackView, visible); a modal box open above it blocks
// the keys. An empty map (the dashboard) lets no key through.
Item {
    id: detector

    property Item tela: parent
    // [{tecla, intent}], as AtalhosDesktopWeb builds it.
    property var atalhos: []
    readonly property bool ativo: {
        if (!tela || !tela.visible || !tela.enabled)
            return false
        return tela.StackView.view ? tela.StackView.status === StackView.Active : true
    }

    signal acionado(var intent)

    LoggingCategory { id: categoriaLog; name: "norvak.tela" }

    function entregar(intent) {
        acionado(intent)
        if (tela && typeof tela.tratarAcoesAtalhos === "function")
            tela.tratarAcoesAtalhos(intent)
        else
            console.warn(categoriaLog, "atalhos: a tela não trata atalhos", tela)
    }

    Instantiator {
        model: detector.atalhos
        delegate: Shortcut {
            required property var modelData
            sequence: modelData.tecla
            context: Qt.WindowShortcut
            enabled: detector.ativo
            onActivated: detector.entregar(modelData.intent)
        }
    }
}
