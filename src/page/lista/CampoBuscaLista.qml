import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Norvak

// The search field of a list's header: what is typed narrows the loaded rows at once (every shown
// column, without regard to case or accents). Esc clears it; the cross clears it too.
TextField {
    id: campo
    objectName: "campoBusca"

    property QtObject logica
    readonly property bool preparando: logica && logica.fonteDados ? logica.fonteDados.preparandoBusca : false

    placeholderText: "Buscar na lista (Ctrl+F)"
    inputMethodHints: Qt.ImhNoPredictiveText
    selectByMouse: true
    leftPadding: 36
    rightPadding: 36
    font.pixelSize: 14
    implicitHeight: 48
    Accessible.name: "Buscar na lista"
    onTextEdited: logica.buscar(text)
    Keys.onEscapePressed: (evento) => {
        evento.accepted = text !== ""
        limpar()
    }

    // A read whose row the search hid cleared the search: the field follows.
    Connections {
        target: campo.logica
        function onBuscaChanged() {
            if (campo.text !== campo.logica.textoBusca)
                campo.text = campo.logica.textoBusca
        }
    }

    function limpar() {
        text = ""
        logica.buscar("")
    }

    Icone {
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        codigo: 0xf002
        font.pixelSize: 14
        color: Tema.secundaria
        visible: !campo.preparando
    }
    BusyIndicator {
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        width: 28
        height: 28
        visible: campo.preparando
        running: visible
    }
    ToolButton {
        objectName: "limparBusca"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: campo.text !== ""
        focusPolicy: Qt.NoFocus
        Accessible.name: "Limpar busca"
        contentItem: Icone { codigo: 0xf00d; color: Tema.secundaria; horizontalAlignment: Text.AlignHCenter }
        onClicked: campo.limpar()
    }
}
