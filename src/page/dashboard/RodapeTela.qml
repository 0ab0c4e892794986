import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Norvak

// The dashboard's foot: a light panel around the empty room of BotoesRodape.
Pane {
    objectName: "rodapeTela"
    Material.background: Tema.cinzaClaro
    Material.elevation: 1
    padding: 4
    BotoesRodape { anchors.left: parent.left; anchors.right: parent.right }
}
