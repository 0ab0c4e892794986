import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Norvak

// A dark region of the dashboard.
Pane {
    readonly property bool telaPequena: Biblioteca.isTelaPequena(Window.width)
    Material.background: Tema.cartaoEscuro
    Material.elevation: 2
    padding: telaPequena ? 10 : 16
}
