import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Norvak

// Above a list's rows while the server cannot be reached: since when the rows are, and a new try.
// The rows are then read-only in effect: the server cannot confirm them, and a posting never
// changes them.
Rectangle {
    id: faixa

    // The list's logic (a ListaPageLogica).
    property QtObject logica

    objectName: "faixaSemConexao"
    Layout.fillWidth: true
    Layout.leftMargin: 8
    Layout.rightMargin: 8
    Layout.bottomMargin: 8
    visible: logica !== null && logica.semConexao
    implicitHeight: Math.max(44, linha.implicitHeight + 12)
    radius: 4
    color: Tema.cartaoEscuro
    border.color: Tema.laranja

    RowLayout {
        id: linha
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 4
        spacing: 8
        Icone { codigo: 0xf1da; color: Tema.laranja }
        Label {
            objectName: "textoSemConexao"
            Layout.fillWidth: true
            text: faixa.logica ? faixa.logica.textoSemConexao : ""
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        ToolButton {
            objectName: "botaoAtualizarSemConexao"
            text: "Atualizar"
            enabled: faixa.logica !== null && !faixa.logica.carregando
            Accessible.name: "Tentar novamente"
            ToolTip.visible: hovered
            ToolTip.text: "Tentar novamente"
            onClicked: faixa.logica.refrescarTela()
        }
    }
}
