pragma Singleton
import QtQuick

// The one home of the screens' colours, gradients and sizes (dark theme).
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
    // The top of the shadow under the title bar, which fades to nothing below it.
    readonly property color sombraBarra: "#50000000"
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
    // The dashboard's receivables in blue, payables in red and cash-flow balance in green: the dark
    // shades fill the icon circles, the light ones the cards; azulCartao is the overdue receivables' card.
    readonly property color azulEscuro: "#0D47A1"
    readonly property color azulClaro: "#BBDEFB"
    readonly property color azulCartao: "#2196F3"
    readonly property color vermelhoEscuro: "#B71C1C"
    readonly property color vermelhoClaro: "#FFCDD2"
    readonly property color verdeEscuro: "#1B5E20"
    readonly property color verdeClaro: "#C8E6C9"
    // A light panel on the dark background (the dashboard's foot).
    readonly property color cinzaClaro: "#E0E0E0"
    // Thin lines between rows, and the shade behind a modal box.
    readonly property color divisor: Qt.rgba(1, 1, 1, 0.12)
    readonly property color sombraModal: "#B3000000"

    // The fill of an entry field on the dark background, and the blue-grey fill that some read-only
    // and highlighted fields use.
    readonly property color preenchimentoCampo: "#33FFFFFF"
    readonly property color azulAcinzentado: "#455A64"
    // An entry field's underline, the rounding of its upper corners, and its content padding: the
    // theme's, or the compact one of the movement-type choice and the dispatch date.
    readonly property color bordaCampo: "#000000"
    readonly property int larguraBordaCampo: 1
    readonly property int raioCampo: 4
    readonly property int paddingHorizontalCampo: 12
    readonly property int paddingVerticalCampo: 8
    readonly property int paddingHorizontalCampoCompacto: 10
    readonly property int paddingVerticalCampoCompacto: 5

    // Inner padding of a screen's grid container on a phone-sized window and on a larger one.
    readonly property int paddingBootstrapContainerTelaPequena: 0
    readonly property int paddingBootstrapContainerTelaGrande: 10
    // The band behind the menus' headers, left to right: the headers' deep green, so white text
    // reads on either end (tst_Contraste checks both), into the background.
    readonly property var kitGradients2: [verdeCabecalho, fundo]

    // Font Awesome Free, solid set: icons are addressed by code point.
    readonly property string fonteIcones: "Font Awesome 6 Free"
    readonly property string fonteTitulos: "Raleway"
}
