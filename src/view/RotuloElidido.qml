import QtQuick
import QtQuick.Controls
import Norvak

// A one-line label for texts of any length (a company name from the server): what does not fit ends
// in "…", and the whole text shows in a tooltip, on hover with a mouse or while pressed on a phone.
Label {
    id: rotulo

    readonly property bool mostrandoInteiro: dica.visible

    elide: Text.ElideRight
    wrapMode: Text.NoWrap

    HoverHandler { id: sobre }
    // A passive grab: a tap still reaches the row or button beneath.
    TapHandler { id: toque }

    TextMetrics {
        id: linhaInteira
        font: dica.font
        text: rotulo.text
    }

    ToolTip {
        id: dica
        objectName: "textoInteiro"
        parent: rotulo
        visible: rotulo.truncated && (sobre.hovered || toque.pressed)
        delay: toque.pressed ? 0 : 500
        text: rotulo.text
        // Wraps within the window rather than running off its edge. The text's one-line width is
        // measured apart: the tooltip's own implicit width follows its width once the text wraps.
        width: Math.min(Math.ceil(linhaInteira.advanceWidth) + 1 + leftPadding + rightPadding,
                        rotulo.Window.width - 24)
        x: (rotulo.width - width) / 2 // the popup margins keep it inside the window
    }
}
