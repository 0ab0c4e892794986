import QtQuick
import QtQuick.Controls
import Norvak
import Norvak.Codigos

// The scanner of a list or form screen. While the screen is the active page, a keyboard-wedge
// scanner's codes go to logica.tratarLeitura (and never into the focused field); each read's outcome
// shows at the bottom of the screen with its sound. On a list, Enter opens the row the last read
// marked, as a tap on it does.
//     LeituraCodigos { tela: pagina; logica: pagina.logica; abrirComEnter: true }
Item {
    id: raiz

    property Item tela: parent
    property QtObject logica
    // A list: Enter opens the marked row.
    property bool abrirComEnter: false
    readonly property bool ativo: {
        if (!tela || !tela.visible || !tela.enabled)
            return false
        return tela.StackView.view ? tela.StackView.status === StackView.Active : true
    }
    readonly property var fonte: abrirComEnter && logica ? logica.fonteDados : null

    LeitorTeclado {
        objectName: "leitorTeclado"
        enabled: raiz.ativo
        intervaloMaximoMs: PreferenciasLeitor.intervaloMs
        onLido: (codigo) => raiz.logica.tratarLeitura(codigo)
    }

    Shortcut {
        sequences: ["Return", "Enter"]
        context: Qt.WindowShortcut
        enabled: raiz.ativo && raiz.fonte !== null && raiz.fonte.posicaoLida >= 0
        onActivated: raiz.fonte.detalharLido()
    }

    Connections {
        target: raiz.logica
        function onLeituraConcluida(acerto, mensagem) {
            if (PreferenciasLeitor.sons)
                SinalLeitura.tocar(acerto)
            if (mensagem !== "")
                aviso.mostrar(acerto, mensagem)
            else
                aviso.close()
        }
    }

    AvisoLeitura {
        id: aviso
        parent: raiz.tela
    }
}
