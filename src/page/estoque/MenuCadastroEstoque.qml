import QtQuick
import Norvak

// The stock module menu: the whole stock right decides which list buttons exist.
TelaMenuInterno {
    id: tela
    objectName: "MenuCadastroEstoque"
    titulo: "Menu - Estoque"
    subtitulo: "Módulo - Estoque"

    readonly property var codigo: Sessao.moduloEstoque

    // "101" has no finished-product list; "100" calls it a stock query.
    function primeiroBotao(codigo) {
        if (codigo === "101")
            return null
        return { titulo: codigo === "100" ? "Consulta Estoque" : "Prod.Acabado", icone: 0xE4C7,
                 corCirculo: Tema.indigo, rota: "/estoquelista" }
    }
    // "110" and "100" have no warehouse list.
    function segundoBotao(codigo) {
        if (codigo === "110" || codigo === "100")
            return null
        return { titulo: "Almoxarifado", icone: 0xF472, corCirculo: Tema.laranja, rota: "/estoquelista2" }
    }

    CartaoGrupoMenu {
        id: actionMenuGrupoProduto
        titulo: "Materiais / Produtos"
        botao1: tela.primeiroBotao(tela.codigo)
        botao2: tela.segundoBotao(tela.codigo)
    }
}
