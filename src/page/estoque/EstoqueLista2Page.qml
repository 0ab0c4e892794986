import QtQuick
import Norvak

// The warehouse stock.
ListaPageBase {
    objectName: "EstoqueLista2Page"
    logica: EstoqueListaPageLogica { almoxarifado: true; conexao: ConexaoDaSessao.atual }
    tituloTabela: "Lista de Materiais"
    persistePage: Component { EstoquePersiste2Page {} }
    tituloPersiste: "Manuteção Estoque"
}
