pragma Singleton
import QtQuick

// Spacing and colour values shared by the screens.
QtObject {
    readonly property int paddingBootstrapContainerTelaPequena: 0
    readonly property int paddingBootstrapContainerTelaGrande: 10
    // Tema.verdeCabecalho to Tema.fundo (this singleton cannot import the theme's module without a
    // cycle): the headers' deep green, so white text reads on either end; tst_Contraste checks both.
    readonly property var kitGradients2: ["#157A33", "#222222"]
}
