pragma Singleton
import QtQuick
import Norvak

// Navigation by route name over a page stack.
QtObject {
    // Pushes the screen of a route name; the table decides the screen, never the caller's data.
    function abrirRota(pilha, nome) {
        const rota = Rotas.definirRotas(nome)
        return pilha.push(rota.pagina, rota.propriedades)
    }
}
