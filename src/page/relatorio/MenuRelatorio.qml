import QtQuick
import QtQuick.Controls
import Norvak

// The two kinds of report of a list: the PDF to read or print, and the CSV for a spreadsheet.
Menu {
    id: menu
    objectName: "menuRelatorio"

    property QtObject logica
    property color corMarcacao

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
}
