pragma Singleton
import QtQuick

// The colours and fonts of the dark theme.
QtObject {
    readonly property color verde: "#30FF51"
    readonly property color fundo: "#222222"
    readonly property color superficie: "#121212"
    readonly property color secundaria: "#B8B8B8"
    // Labels and hints inside the filled entry fields, lighter than secundaria for the lighter fill.
    readonly property color textoCampo: "#D0D0D0"
    readonly property color terciaria: "#4A4A4A"
    // Every text keeps at least 4.5 : 1 against its background (WCAG AA); tst_Contraste checks the pairs.
    readonly property color erro: "#FFB4AB"
    readonly property color textoClaro: "#FFFFFF"
    readonly property color textoEscuro: "#000000"
    readonly property color cartaoEscuro: "#2E2E2E"
    readonly property color cartaoMedio: "#383838"
    readonly property color cartaoClaro: "#424242"
    readonly property color ambarClaro: "#FFF3CD"
    // Solid backgrounds under white text (dialog buttons, notices).
    readonly property color vermelho: "#C62828"
    readonly property color azul: "#1565C0"
    // Red and blue for texts and icons on the dark surfaces.
    readonly property color vermelhoTexto: "#EF9A9A"
    readonly property color azulTexto: "#90CAF9"
    // The green end of the header bands: deep enough for white text over its whole width.
    readonly property color verdeCabecalho: "#157A33"
    readonly property color indigo: "#3F51B5"
    readonly property color laranja: "#FF9800"
    // Font Awesome Free, solid set: icons are addressed by code point.
    readonly property string fonteIcones: "Font Awesome 6 Free"
    readonly property string fonteTitulos: "Raleway"
}
