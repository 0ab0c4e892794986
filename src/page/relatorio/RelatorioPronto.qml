import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Norvak

// A finished report on a small window (or one no viewer opened): where it is, and the ways to it the
// platform offers: open it, or open its folder to send or copy it.
Dialog {
    id: dialogo
    objectName: "relatorioPronto"

    property QtObject relatorio

    title: "Relatório pronto"
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 32 : 360, 420)

    Label {
        objectName: "textoRelatorioPronto"
        width: parent.width
        text: dialogo.relatorio ? "Salvo como\n" + dialogo.relatorio.caminhoArquivo : ""
        wrapMode: Text.Wrap
    }
    footer: DialogButtonBox {
        Button {
            text: "Abrir pasta"
            flat: true
            onClicked: { dialogo.relatorio.abrirPasta(); dialogo.close() }
        }
        Button {
            objectName: "abrirRelatorio"
            text: "Abrir"
            flat: true
            onClicked: { dialogo.relatorio.abrirArquivo(); dialogo.close() }
        }
        Button {
            text: "Fechar"
            flat: true
            onClicked: dialogo.close()
        }
    }
}
