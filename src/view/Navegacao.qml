pragma Singleton
import QtQuick
import QtQuick.Controls
import Norvak

// Navigation by route name over a page stack.
QtObject {
    // Pushes the screen of a route name; the table decides the screen, never the caller's data.
    function abrirRota(pilha, nome) {
        const rota = Rotas.definirRotas(nome)
        return pilha.push(rota.pagina, rota.propriedades)
    }

    // The page stack that holds an item (the StackView of its page).
    function pilhaDe(item) {
        for (let atual = item; atual; atual = atual.parent) {
            if (atual.StackView.view)
                return atual.StackView.view
        }
        return null
    }

    // Opens a route over the screen that holds the item; an empty route does nothing.
    function abrirJanela(item, rota) {
        if (rota === "")
            return null
        return abrirRota(pilhaDe(item), rota)
    }
}
