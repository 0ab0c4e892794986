import QtQuick

// Keeps the field being typed into in sight: when the focus moves to a text field, or the room left for
// the screens shrinks (a keyboard came up, in the window or the compositor's), the nearest Flickable
// that holds the field scrolls it, with its label, into view.
Item {
    id: raiz

    property Window janela
    // The room the screens have; its changes say that a keyboard came or went.
    property real alturaUtil
    readonly property Item foco: janela ? janela.activeFocusItem : null
    readonly property real margem: 24

    onFocoChanged: Qt.callLater(mostrar)
    onAlturaUtilChanged: Qt.callLater(mostrar)
    Connections {
        target: Qt.inputMethod
        function onVisibleChanged() { Qt.callLater(raiz.mostrar) }
        function onKeyboardRectangleChanged() { Qt.callLater(raiz.mostrar) }
    }

    function mostrar() {
        const campo = foco
        // Only what takes typed text has a cursor rectangle.
        if (!campo || campo.cursorRectangle === undefined)
            return
        for (let acima = campo.parent; acima; acima = acima.parent) {
            if (acima instanceof Flickable) {
                rolarAte(acima, campo)
                return
            }
        }
    }
    function rolarAte(lista, campo) {
        const area = campo.mapToItem(lista.contentItem, 0, 0, campo.width, campo.height)
        const limite = Math.max(0, lista.contentHeight - lista.height)
        if (area.y + area.height + margem > lista.contentY + lista.height)
            lista.contentY = Math.min(limite, area.y + area.height + margem - lista.height)
        else if (area.y - margem < lista.contentY)
            lista.contentY = Math.max(0, area.y - margem)
    }
}
