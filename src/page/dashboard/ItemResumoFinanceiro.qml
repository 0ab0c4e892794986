import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Norvak

// A summary figure: the circle with its icon, the label, the money text.
ColumnLayout {
    id: item
    property string rotulo
    property real valor
    property color cor
    property int codigo
    readonly property bool telaPequena: Biblioteca.isTelaPequena(Window.width)
    spacing: 6
    Item { Layout.fillHeight: true }
    CirculoIcone {
        Layout.alignment: Qt.AlignHCenter
        color: item.cor
        codigo: item.codigo
    }
    Label {
        Layout.alignment: Qt.AlignHCenter
        text: item.rotulo
        font.pixelSize: 14
        color: Tema.secundaria
    }
    Label {
        objectName: "valor:" + item.rotulo
        Layout.alignment: Qt.AlignHCenter
        Layout.maximumWidth: item.width
        text: Constantes.formatarDinheiro(item.valor)
        font.pixelSize: item.telaPequena ? 16 : 22
        font.bold: true
        color: Tema.textoClaro
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 11
    }
    Item { Layout.fillHeight: true }
}
