import QtQuick
import QtQuick.Controls
import Norvak

// The heading of a dashboard region or card.
Label {
    font.pixelSize: Biblioteca.isTelaPequena(Window.width) ? 16 : 20
    font.bold: true
    color: Tema.textoClaro
    elide: Text.ElideRight
}
