import QtQuick
import QtQuick.Controls
import Norvak

// One round menu button made from a button description {titulo, icone, corCirculo, rota}:
// a tap opens its route over the current screen.
ItemDelegate {
    id: botao

    property string titulo
    property int icone
    property color corCirculo: Tema.indigo
    property string rota

    objectName: "botaoMenu:" + titulo
    implicitWidth: 140
    implicitHeight: conteudo.implicitHeight + 16
    Accessible.name: titulo
    onClicked: Navegacao.abrirJanela(botao, rota)

    contentItem: Column {
        id: conteudo
        spacing: 8
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 72
            height: 72
            radius: 36
            color: botao.corCirculo
            Icone {
                anchors.centerIn: parent
                codigo: botao.icone
                font.pixelSize: 30
            }
        }
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: botao.titulo
            Accessible.ignored: true // the button says it
            font.family: Tema.fonteTitulos
            font.pixelSize: 15
            font.bold: true
        }
    }
}
