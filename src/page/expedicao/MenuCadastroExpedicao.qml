import QtQuick
import Norvak

// The shipping module menu.
TelaMenuInterno {
    objectName: "MenuCadastroExpedicao"
    titulo: "Menu - Expedição"
    subtitulo: "Expedição"

    CartaoGrupoMenu {
        id: actionMenuGrupoExpedicao
        titulo: "Expedição / Pedidos"
        botao1: ({ titulo: "Despachar Pedido", icone: 0xE58B, corCirculo: Tema.indigo,
                   rota: "/despacharpedidolista" })
    }
}
