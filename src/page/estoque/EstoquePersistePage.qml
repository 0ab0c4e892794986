import QtQuick
import Norvak

// The stock movement form of the finished-product list.
EstoquePersistePageBase {
    objectName: "EstoquePersistePage"
    rota: "/estoquepersiste"
}
