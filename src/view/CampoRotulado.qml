import QtQuick
import QtQuick.Controls
import Norvak

// A text field with its label above it (the Material fields of this Qt version have no floating label).
Column {
    property string rotulo
    spacing: 2
    Label {
        text: parent.rotulo
        color: Tema.verde
        font.pixelSize: 13
    }
}
