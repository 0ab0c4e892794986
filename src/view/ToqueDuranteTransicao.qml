import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T

// While a page stack slides a screen in or out it keeps every press from its screens, so a tap made
// then would do nothing and show nothing. This layer over the stack takes that tap instead and, once
// the stack is at rest, presses the button that was under the finger (where the user saw it).
MouseArea {
    id: camada

    property StackView pilha
    // The button pressed while the stack moved, and whether the finger has left it.
    property var alvo: null
    property bool solto: false
    property point inicio

    enabled: pilha !== null && (pilha.busy || alvo !== null)
    z: 1

    // The innermost enabled button under a point of this layer, on the screen on top.
    function botaoEm(x, y) {
        return botaoDentro(pilha.currentItem, mapToItem(pilha.currentItem, x, y))
    }
    function botaoDentro(item, ponto) {
        if (!item || !item.visible || !item.enabled || !item.contains(ponto))
            return null
        const filhos = item.children
        for (let i = filhos.length - 1; i >= 0; --i) {
            const achado = botaoDentro(filhos[i], item.mapToItem(filhos[i], ponto.x, ponto.y))
            if (achado)
                return achado
        }
        return item instanceof T.AbstractButton ? item : null
    }
    function concluir() {
        const botao = alvo
        alvo = null
        solto = false
        if (botao && !pilha.busy)
            botao.clicked()
    }

    onPressed: (evento) => {
        alvo = pilha.busy ? botaoEm(evento.x, evento.y) : null
        solto = false
        inicio = Qt.point(evento.x, evento.y)
        evento.accepted = alvo !== null
    }
    onReleased: (evento) => {
        // A drag is not a tap.
        if (Math.hypot(evento.x - inicio.x, evento.y - inicio.y) > Qt.styleHints.startDragDistance) {
            alvo = null
            return
        }
        solto = true
        if (!pilha.busy)
            concluir()
    }
    onCanceled: alvo = null

    Connections {
        target: camada.pilha
        function onBusyChanged() {
            if (!camada.pilha.busy && camada.solto)
                camada.concluir()
        }
    }
}
