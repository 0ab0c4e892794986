import QtQuick
import Norvak

// The sales orders waiting for dispatch.
ListaPageBase {
    objectName: "DespacharPedidoListaPage"
    logica: DespacharPedidoListaPageLogica { conexao: ConexaoDaSessao.atual }
    tituloTabela: "Pedidos - Expedição"
    persistePage: Component { DespacharPedidoPersistePage {} }
    tituloPersiste: "Despachar -Saída-"
}
