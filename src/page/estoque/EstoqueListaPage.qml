import QtQuick
import Norvak

// The finished-product stock: "Consulta Estoque" for the stock right "100", "Produto Acabado" otherwise.
ListaPageBase {
    objectName: "EstoqueListaPage"
    logica: EstoqueListaPageLogica { conexao: ConexaoDaSessao.atual }
    tituloTabela: "Lista de Materiais"
    persistePage: Component { EstoquePersistePage {} }
    tituloPersiste: "Manuteção Estoque"
}
