pragma Singleton
import QtQuick

// Spacing and colour values shared by the screens.
QtObject {
    readonly property int paddingBootstrapContainerTelaPequena: 0
    readonly property int paddingBootstrapContainerTelaGrande: 10
    readonly property var kitGradients2: ["#30FF51", "#222222"]
}
