import QtQuick
import Norvak

// The stock module menu: the stock right decides which list buttons exist (see DireitosModulos).
TelaMenuInterno {
    id: tela
    objectName: "MenuCadastroEstoque"
    titulo: "Menu - Estoque"
    subtitulo: "Módulo - Estoque"

    readonly property var direitos: Sessao.direitos

    function primeiroBotao() {
        if (!direitos.listaProdutoAcabado)
            return null
        return { titulo: direitos.consultaEstoque ? "Consulta Estoque" : "Prod.Acabado", icone: 0xE4C7,
                 corCirculo: Tema.indigo, rota: "/estoquelista" }
    }
    function segundoBotao() {
        if (!direitos.listaAlmoxarifado)
            return null
        return { titulo: "Almoxarifado", icone: 0xF472, corCirculo: Tema.laranja, rota: "/estoquelista2" }
    }

    CartaoGrupoMenu {
        id: actionMenuGrupoProduto
        titulo: "Materiais / Produtos"
        botao1: tela.primeiroBotao()
        botao2: tela.segundoBotao()
    }
}
