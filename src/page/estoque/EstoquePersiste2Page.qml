import QtQuick
import Norvak

// The stock movement form of the warehouse list: the movement row lies on a light band.
EstoquePersistePageBase {
    objectName: "EstoquePersiste2Page"
    rota: "/estoquepersiste2"
    faixaClara: true
    almoxarifado: true
}
