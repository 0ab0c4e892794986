import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Norvak

// While a report is written: how far it has gone, and "Cancelar". Modal, so the list cannot change
// under it; the window keeps answering.
Dialog {
    id: dialogo
    objectName: "progressoRelatorio"

    property QtObject relatorio

    title: "Gerando relatório"
    modal: true
    visible: relatorio !== null && relatorio.gerando
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 32 : 360, 420)

    ColumnLayout {
        width: parent.width
        spacing: 12
        ProgressBar {
            objectName: "barraProgresso"
            Layout.fillWidth: true
            from: 0
            to: Math.max(1, dialogo.relatorio ? dialogo.relatorio.linhasTotal : 1)
            value: dialogo.relatorio ? dialogo.relatorio.linhasEscritas : 0
        }
        Label {
            Layout.fillWidth: true
            text: dialogo.relatorio ? dialogo.relatorio.textoProgresso : ""
            color: Tema.secundaria
        }
    }
    footer: DialogButtonBox {
        Button {
            objectName: "cancelarRelatorio"
            text: "Cancelar"
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            onClicked: dialogo.relatorio.cancelar()
        }
    }
}
