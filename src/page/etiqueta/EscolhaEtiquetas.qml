import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Norvak

// "Etiquetas": the sheet to print the rows' labels on, then "Gerar" writes them as a report is written.
Dialog {
    id: dialogo
    objectName: "escolhaEtiquetas"

    property QtObject logica
    property int modelo: 0

    title: "Etiquetas"
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 32 : 360, 440)

    ColumnLayout {
        width: parent.width
        spacing: 4
        Label {
            Layout.fillWidth: true
            text: "Uma etiqueta para cada linha da lista, na ordem em que aparecem. Folha A4:"
            wrapMode: Text.Wrap
            color: Tema.secundaria
        }
        Repeater {
            model: dialogo.logica ? dialogo.logica.modelosEtiqueta : []
            RadioButton {
                required property int index
                required property string modelData
                objectName: "modeloEtiqueta" + index
                Layout.fillWidth: true
                text: modelData
                checked: dialogo.modelo === index
                onToggled: dialogo.modelo = index
            }
        }
    }
    footer: DialogButtonBox {
        Button {
            text: "Cancelar"
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "gerarEtiquetas"
            text: "Gerar"
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }
    onAccepted: logica.gerarEtiquetas(modelo)
}
