import QtQuick
import Norvak

// The sales orders waiting for dispatch; the report button beside the filter never reacts.
ListaPageBase {
    id: pagina
    objectName: "DespacharPedidoListaPage"
    logica: DespacharPedidoListaPageLogica {}
    tituloTabela: "Pedidos - Expedição"
    formulario: Component { DespacharPedidoPersistePage {} }
    tituloFormulario: "Despachar -Saída-"
    rodape: Component {
        BotoesNavigationBarListaPage { acao: () => pagina.logica.chamarFiltro() }
    }
}
