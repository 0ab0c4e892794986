import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Norvak

// The date picker: a modal box with the chosen day, month and year navigation, the month's grid and
// "CANCELAR" / "OK". Days outside [firstDate, lastDate] cannot be chosen. "OK" closes the box and
// then calls aoConfirmar with the day at local midnight; any other way out calls nothing.
// Opened by DatePickerItem over the calling screen; it is deleted once closed.
Popup {
    id: seletor

    property date firstDate: new Date(1900, 0, 1)
    property date lastDate: new Date(2100, 11, 31)
    property date diaEscolhido: new Date()
    property var aoConfirmar: null
    property bool confirmado: false
    // The month on display (0-based, as MonthGrid counts) and its year.
    property int mesVisivel: diaEscolhido.getMonth()
    property int anoVisivel: diaEscolhido.getFullYear()
    property bool escolhendoAno: false

    readonly property int indiceMes: anoVisivel * 12 + mesVisivel
    readonly property int indicePrimeiroMes: firstDate.getFullYear() * 12 + firstDate.getMonth()
    readonly property int indiceUltimoMes: lastDate.getFullYear() * 12 + lastDate.getMonth()

    function diaPermitido(ano, mes, dia) {
        const data = new Date(ano, mes, dia)
        return data >= firstDate && data <= lastDate
    }
    function irParaMes(indice) {
        const limitado = Math.max(indicePrimeiroMes, Math.min(indiceUltimoMes, indice))
        anoVisivel = Math.floor(limitado / 12)
        mesVisivel = limitado % 12
    }
    function escolher(ano, mes, dia) {
        if (diaPermitido(ano, mes, dia))
            diaEscolhido = new Date(ano, mes, dia)
    }
    function confirmar() {
        confirmado = true
        close()
    }

    anchors.centerIn: Overlay.overlay
    width: Math.min(360, (parent ? parent.Window.width : 360) - 32)
    modal: true
    dim: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Material.elevation: 24
    background: Rectangle { radius: 8; color: Tema.cartaoEscuro; border.color: Tema.terciaria }
    Overlay.modal: Rectangle { color: Tema.sombraModal }

    onClosed: {
        const acao = confirmado ? aoConfirmar : null
        const dia = new Date(diaEscolhido.getFullYear(), diaEscolhido.getMonth(), diaEscolhido.getDate())
        if (typeof acao === "function")
            acao(dia)
    }

    contentItem: ColumnLayout {
        objectName: "seletorData"
        spacing: 0

        // The chosen day, large, on the accent.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: cabecalho.implicitHeight + 32
            color: Tema.verde
            radius: 8
            Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 8; color: Tema.verde }
            ColumnLayout {
                id: cabecalho
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 20 }
                spacing: 6
                Label {
                    text: "SELECIONAR DATA"
                    font.pixelSize: 12
                    font.bold: true
                    color: Tema.textoEscuro
                    opacity: 0.7
                }
                Label {
                    objectName: "diaEscolhido"
                    text: seletor.diaEscolhido.toLocaleDateString(Qt.locale(), "ddd, d 'de' MMM")
                    font.pixelSize: 28
                    font.bold: true
                    color: Tema.textoEscuro
                }
            }
        }

        // Month and year: the label opens the list of years, the arrows turn the months.
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 8
            spacing: 0
            ToolButton {
                objectName: "botaoMesAno"
                Layout.fillWidth: true
                Accessible.name: "Escolher o ano"
                onClicked: seletor.escolhendoAno = !seletor.escolhendoAno
                contentItem: RowLayout {
                    spacing: 6
                    Label {
                        readonly property string mes: Qt.locale().standaloneMonthName(seletor.mesVisivel)
                        text: mes.charAt(0).toUpperCase() + mes.slice(1) + " de " + seletor.anoVisivel
                        font.pixelSize: 16
                        font.bold: true
                        color: Tema.textoClaro
                        elide: Text.ElideRight
                        Layout.fillWidth: false
                    }
                    Icone {
                        codigo: seletor.escolhendoAno ? 0xf0d8 : 0xf0d7
                        font.pixelSize: 14
                    }
                    Item { Layout.fillWidth: true }
                }
            }
            ToolButton {
                objectName: "botaoMesAnterior"
                enabled: !seletor.escolhendoAno && seletor.indiceMes > seletor.indicePrimeiroMes
                contentItem: Icone { codigo: 0xf104; font.pixelSize: 18; opacity: parent.enabled ? 1 : 0.3; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                Accessible.name: "Mês anterior"
                onClicked: seletor.irParaMes(seletor.indiceMes - 1)
            }
            ToolButton {
                objectName: "botaoMesSeguinte"
                enabled: !seletor.escolhendoAno && seletor.indiceMes < seletor.indiceUltimoMes
                contentItem: Icone { codigo: 0xf105; font.pixelSize: 18; opacity: parent.enabled ? 1 : 0.3; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                Accessible.name: "Mês seguinte"
                onClicked: seletor.irParaMes(seletor.indiceMes + 1)
            }
        }

        StackLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.preferredHeight: 280
            currentIndex: seletor.escolhendoAno ? 1 : 0

            ColumnLayout {
                spacing: 4
                DayOfWeekRow {
                    Layout.fillWidth: true
                    locale: Qt.locale()
                    delegate: Label {
                        required property string shortName
                        text: shortName.charAt(0).toUpperCase()
                        horizontalAlignment: Text.AlignHCenter
                        font.bold: true
                        color: Tema.secundaria
                    }
                }
                MonthGrid {
                    id: grade
                    objectName: "gradeMes"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    month: seletor.mesVisivel
                    year: seletor.anoVisivel
                    locale: Qt.locale()
                    // The day/month/year roles, never the date role: that one is midnight UTC.
                    delegate: AbstractButton {
                        id: celula
                        required property int day
                        required property int month
                        required property int year
                        required property bool today
                        readonly property bool doMes: month === grade.month
                        readonly property bool escolhido: doMes && day === seletor.diaEscolhido.getDate()
                                                          && month === seletor.diaEscolhido.getMonth()
                                                          && year === seletor.diaEscolhido.getFullYear()
                        objectName: doMes ? "dia" + day : ""
                        enabled: doMes && seletor.diaPermitido(year, month, day)
                        opacity: doMes ? 1 : 0
                        implicitHeight: 36
                        onClicked: seletor.escolher(year, month, day)
                        background: Rectangle {
                            anchors.centerIn: parent
                            width: Math.min(parent.width, parent.height)
                            height: width
                            radius: width / 2
                            color: celula.escolhido ? Tema.verde : "transparent"
                            border.width: celula.today && !celula.escolhido ? 1 : 0
                            border.color: Tema.verde
                        }
                        contentItem: Label {
                            text: celula.day
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.pixelSize: 14
                            font.bold: celula.escolhido
                            color: celula.escolhido ? Tema.textoEscuro : celula.today ? Tema.verde : Tema.textoClaro
                            opacity: celula.enabled ? 1 : 0.3
                        }
                    }
                }
            }

            GridView {
                id: anos
                objectName: "gradeAnos"
                clip: true
                cellWidth: width / 4
                cellHeight: 44
                model: seletor.lastDate.getFullYear() - seletor.firstDate.getFullYear() + 1
                ScrollBar.vertical: ScrollBar {}
                onVisibleChanged: if (visible) positionViewAtIndex(seletor.anoVisivel - seletor.firstDate.getFullYear(), GridView.Center)
                delegate: AbstractButton {
                    required property int index
                    readonly property int ano: seletor.firstDate.getFullYear() + index
                    objectName: "ano" + ano
                    width: anos.cellWidth
                    height: anos.cellHeight
                    onClicked: {
                        seletor.irParaMes(ano * 12 + seletor.mesVisivel)
                        seletor.escolhendoAno = false
                    }
                    background: Rectangle {
                        anchors.centerIn: parent
                        width: parent.width - 8
                        height: 32
                        radius: 16
                        color: parent.ano === seletor.anoVisivel ? Tema.verde : "transparent"
                    }
                    contentItem: Label {
                        text: parent.ano
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: 15
                        color: parent.ano === seletor.anoVisivel ? Tema.textoEscuro : Tema.textoClaro
                    }
                }
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            Layout.margins: 8
            spacing: 8
            Button {
                objectName: "botaoCancelar"
                text: "CANCELAR"
                flat: true
                Material.foreground: Tema.verde
                onClicked: seletor.close()
            }
            Button {
                objectName: "botaoOk"
                text: "OK"
                flat: true
                Material.foreground: Tema.verde
                onClicked: seletor.confirmar()
            }
        }
    }
}
