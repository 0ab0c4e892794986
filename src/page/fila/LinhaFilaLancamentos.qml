import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Norvak

// The outbox's progress line, on the main menu and at the foot of the lists: "N lançamentos
// aguardando envio" (turning while they are sent) and, in red, the ones the server refused. Hidden
// while the outbox is empty; a tap opens the outbox screen.
ItemDelegate {
    id: linha
    objectName: "linhaFilaLancamentos"

    readonly property bool temAlgo: FilaLancamentos.aguardando > 0 || FilaLancamentos.separados > 0

    visible: temAlgo
    implicitHeight: temAlgo ? Math.max(40, conteudo.implicitHeight + 12) : 0
    leftPadding: 8
    rightPadding: 8
    Accessible.name: FilaLancamentos.texto + " " + FilaLancamentos.textoSeparados
    onClicked: Navegacao.abrirJanela(linha, "/fila_lancamentos")

    contentItem: RowLayout {
        id: conteudo
        spacing: 8
        Item {
            Layout.preferredWidth: 22
            Layout.preferredHeight: 22
            Icone {
                anchors.centerIn: parent
                visible: !FilaLancamentos.enviando
                codigo: FilaLancamentos.separados > 0 ? 0xf071 : 0xf0ee
                color: FilaLancamentos.separados > 0 ? Tema.erro : Tema.verde
                font.pixelSize: 18
            }
            BusyIndicator {
                anchors.fill: parent
                visible: FilaLancamentos.enviando
                running: visible
                padding: 0
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Label {
                objectName: "textoAguardando"
                Layout.fillWidth: true
                visible: text !== ""
                text: FilaLancamentos.texto
                elide: Text.ElideRight
                font.pixelSize: 14
                color: Tema.textoClaro
            }
            Label {
                objectName: "textoSeparados"
                Layout.fillWidth: true
                visible: text !== ""
                text: FilaLancamentos.textoSeparados
                elide: Text.ElideRight
                font.pixelSize: 14
                color: Tema.erro
            }
        }
    }
}
