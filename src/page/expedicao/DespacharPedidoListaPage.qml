import QtQuick
import Norvak

// The sales orders waiting for dispatch.
ListaPageBase {
    objectName: "DespacharPedidoListaPage"
    logica: DespacharPedidoListaPageLogica {}
    tituloTabela: "Pedidos - Expedição"
    formulario: Component { DespacharPedidoPersistePage {} }
    tituloFormulario: "Despachar -Saída-"
}
