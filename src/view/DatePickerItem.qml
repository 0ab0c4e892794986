import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Norvak

// A date field: the day of `dataSelecionada` in `mascara` (default "EEE, d / MMM / yyyy", in
// English) with a drop-down arrow. A tap opens the picker between `firstDate` and `lastDate` (a
// missing bound gives a wide range: see Calendario::limites), starting at the shown day or today;
// confirming calls `aoSelecionarData(dia)` with the day at local midnight, cancelling calls nothing,
// and a double tap calls `aoSelecionarData(null)` to empty the field. The item keeps no date of its
// own: the owner stores what it receives and hands it back in `dataSelecionada`.
//     DatePickerItem { dataSelecionada: tela.dataSaida; aoSelecionarData: (d) => tela.dataSaida = d
//                      firstDate: new Date(1900, 0, 1); lastDate: ...; mascara: "dd/MM/yyyy" }
Item {
    id: item

    property var dataSelecionada: null
    property var aoSelecionarData: null
    property var firstDate: null
    property var lastDate: null
    property string mascara
    // The calendar day shown: the moment cut to local midnight, or null.
    readonly property var dia: Calendario.diaCivil(dataSelecionada)
    readonly property string texto: dia ? FormatoData.formatarMomento(dia, mascara) : ""
    // The picker while it is open.
    property QtObject seletor: null

    function entregar(data) {
        if (typeof aoSelecionarData === "function")
            aoSelecionarData(data)
    }
    // Opens the picker over the window, starting at the day shown between the bounds; "OK" closes it
    // and then hands the day on; cancelling hands nothing. It is deleted once closed.
    function abrirSeletor() {
        const propriedades = Calendario.faixaSeletor(dia, firstDate, lastDate)
        propriedades.aoConfirmar = (escolhido) => item.entregar(escolhido)
        seletor = CaixasDeDialogo.abrir(item, componenteSeletor, propriedades)
        return seletor
    }

    Component { id: componenteSeletor; SeletorData {} }

    implicitWidth: linha.implicitWidth
    implicitHeight: linha.implicitHeight + 16 + 1
    activeFocusOnTab: true
    Accessible.role: Accessible.ComboBox
    Accessible.name: texto
    Keys.onSpacePressed: abrirSeletor()
    Keys.onReturnPressed: abrirSeletor()
    Keys.onEnterPressed: abrirSeletor()

    RowLayout {
        id: linha
        y: 8
        width: parent.width
        spacing: 4
        Label {
            objectName: "textoData"
            Layout.fillWidth: true
            text: item.texto
            elide: Text.ElideRight
            font.pixelSize: 16
            font.weight: Font.Medium
            color: Tema.textoClaro
        }
        Icone {
            objectName: "setaData"
            codigo: 0xf0d7
            font.pixelSize: 16
            color: Qt.rgba(0, 0, 0, 0.54)
        }
    }
    Rectangle {
        objectName: "linhaData"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: item.activeFocus ? Tema.verde : Tema.divisor
    }

    // A single tap waits out the double-tap interval, so that a double tap only empties the field.
    Timer {
        id: esperaToqueUnico
        interval: Qt.styleHints.mouseDoubleClickInterval
        onTriggered: item.abrirSeletor()
    }
    MouseArea {
        anchors.fill: parent
        onClicked: esperaToqueUnico.restart()
        onDoubleClicked: {
            esperaToqueUnico.stop()
            item.entregar(null)
        }
    }
}
