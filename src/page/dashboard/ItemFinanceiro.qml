import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Norvak

// A card of one figure: label and money text on the left, the circle with its icon on the right.
Tile {
    id: item
    property string rotulo
    property real valor
    property color corCirculo
    property int codigo
    readonly property bool telaPequena: Biblioteca.isTelaPequena(Window.width)
    // Black or white text on the card, whichever contrasts more with it (WCAG relative luminance:
    // white wins below 0.179).
    readonly property color corTexto: {
        const linear = (c) => c <= 0.04045 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4)
        const luminancia = 0.2126 * linear(cor.r) + 0.7152 * linear(cor.g) + 0.0722 * linear(cor.b)
        return luminancia > 0.179 ? Tema.textoEscuro : Tema.textoClaro
    }
    objectName: "cartao:" + rotulo
    padding: 14
    contentItem: RowLayout {
        spacing: 12
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Label {
                Layout.fillWidth: true
                text: item.rotulo
                font.pixelSize: 14
                color: item.corTexto
                elide: Text.ElideRight
            }
            Label {
                objectName: "valor:" + item.rotulo
                Layout.fillWidth: true
                text: Constantes.formatarDinheiro(item.valor)
                font.pixelSize: item.telaPequena ? 18 : 22
                font.bold: true
                color: item.corTexto
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 11
            }
        }
        CirculoIcone {
            color: item.corCirculo
            codigo: item.codigo
        }
    }
}
