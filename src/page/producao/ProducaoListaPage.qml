import QtQuick
import Norvak

// The materials in production; rows with status "S" in green.
ListaPageBase {
    objectName: "ProducaoListaPage"
    logica: ProducaoListaPageLogica { conexao: ConexaoDaSessao.atual }
    tituloTabela: "Lista em Produção"
    corMarcacao: Qt.rgba(Tema.verde.r, Tema.verde.g, Tema.verde.b, 0.4)
    persistePage: Component { ProducaoPersistePage {} }
    tituloPersiste: "Manuteção Produção"
}
