import QtQuick
import Norvak

// The warehouse stock.
ListaPageBase {
    objectName: "EstoqueLista2Page"
    logica: EstoqueListaPageLogica { almoxarifado: true }
    tituloTabela: "Lista de Materiais"
    formulario: Component { EstoquePersiste2Page {} }
    tituloFormulario: "Manuteção Estoque"
}
