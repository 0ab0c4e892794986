pragma Singleton
import QtQuick

// The colours and fonts of the dark theme.
QtObject {
    readonly property color verde: "#30FF51"
    readonly property color fundo: "#222222"
    readonly property color superficie: "#121212"
    readonly property color secundaria: "#ADADAD"
    readonly property color terciaria: "#4A4A4A"
    readonly property color erro: "#CF6679"
    readonly property color textoClaro: "#FFFFFF"
    readonly property color textoEscuro: "#000000"
    readonly property color cartaoEscuro: "#2E2E2E"
    readonly property color ambarClaro: "#FFF3CD"
    readonly property color vermelho: "#E53935"
    readonly property color azul: "#1E88E5"
    readonly property color indigo: "#3F51B5"
    readonly property color laranja: "#FF9800"
    // Font Awesome Free, solid set: icons are addressed by code point.
    readonly property string fonteIcones: "Font Awesome 6 Free"
    readonly property string fonteTitulos: "Raleway"
}
