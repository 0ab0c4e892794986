import QtQuick
import QtQuick.Controls
import Norvak

// The kinds of report of a list: the PDF to read or print, the CSV for a spreadsheet and, on lists of
// materials, their labels (escolherEtiquetas asks for the sheet).
Menu {
    id: menu
    objectName: "menuRelatorio"

    property QtObject logica
    property color corMarcacao

    signal escolherEtiquetas()

    MenuItem {
        objectName: "relatorioPdf"
        text: "Relatório PDF"
        onTriggered: menu.logica.gerarPdf(menu.corMarcacao)
    }
    MenuItem {
        objectName: "relatorioCsv"
        text: "Planilha CSV"
        onTriggered: menu.logica.gerarCsv()
    }
    MenuItem {
        objectName: "relatorioEtiquetas"
        text: "Etiquetas"
        visible: menu.logica !== null && menu.logica.temEtiquetas
        height: visible ? implicitHeight : 0
        onTriggered: menu.escolherEtiquetas()
    }
}
