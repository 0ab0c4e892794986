import QtQuick
import Norvak

// A circle in a colour holding an icon.
Rectangle {
    property alias codigo: icone.codigo
    implicitWidth: 44
    implicitHeight: 44
    radius: width / 2
    Icone {
        id: icone
        anchors.centerIn: parent
        color: Tema.textoClaro
    }
}
