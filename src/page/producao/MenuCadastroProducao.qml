import QtQuick
import Norvak

// The production module menu.
TelaMenuInterno {
    objectName: "MenuCadastroProducao"
    titulo: "Menu - Produção"
    subtitulo: "Módulo - Produção"

    CartaoGrupoMenu {
        id: actionMenuGrupoProducao
        titulo: "Produção"
        botao1: ({ titulo: "Lista Produções", icone: 0xF275, corCirculo: Tema.indigo, rota: "/producaolista" })
    }
}
