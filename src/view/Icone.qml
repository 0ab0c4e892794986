import QtQuick
import Norvak

// One glyph of the solid icon set, given by its code point.
Text {
    property int codigo: 0
    text: String.fromCodePoint(codigo)
    font.family: Tema.fonteIcones
    font.styleName: "Solid"
    font.pixelSize: 20
    color: Tema.textoClaro
}
