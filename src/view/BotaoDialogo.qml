import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Norvak

// A flat text button on a colour, as the system boxes use; Enter and Return press it like Space.
Button {
    id: botao
    property color cor: Tema.azul

    flat: true
    focusPolicy: Qt.StrongFocus
    Material.foreground: Tema.textoClaro
    font.bold: true
    font.capitalization: Font.MixedCase
    background: Rectangle {
        implicitHeight: 40
        radius: 4
        color: botao.down ? Qt.darker(botao.cor, 1.25) : botao.cor
        border.width: botao.activeFocus ? 2 : 0
        border.color: Qt.rgba(1, 1, 1, 0.7)
    }
    Keys.onReturnPressed: botao.clicked()
    Keys.onEnterPressed: botao.clicked()
}
