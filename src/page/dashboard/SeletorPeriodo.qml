import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A dense drop-down of the dashboard's periods; it hands the chosen text on.
ComboBox {
    id: seletor
    property string escolhido
    signal escolher(string periodo)
    flat: true
    implicitHeight: 38
    font.pixelSize: 13
    implicitContentWidthPolicy: ComboBox.WidestText
    currentIndex: model.indexOf(escolhido)
    onActivated: (indice) => seletor.escolher(seletor.textAt(indice))
    // Never squeezed by the title beside it, and its menu as wide as its longest period in the
    // field's own font, so no period is cut.
    Layout.minimumWidth: implicitWidth
    popup.width: Math.max(width, implicitContentWidth + 48)
    delegate: MenuItem {
        required property int index
        required property string modelData
        objectName: "periodo:" + modelData
        width: ListView.view.width
        text: modelData
        font: seletor.font
        highlighted: seletor.highlightedIndex === index
        hoverEnabled: seletor.hoverEnabled
    }
}
