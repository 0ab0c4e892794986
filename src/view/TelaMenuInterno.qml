import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Norvak

// The frame of the module menus and of the page-not-found screen: title bar with the back arrow,
// the two-part background, and a scrolling column with the header tile over the cards.
Page {
    id: tela
    Accessible.name: titulo

    property string titulo
    property string subtitulo
    default property alias cartoes: coluna.data
    readonly property alias allCards: allCards

    function fechar() { StackView.view.pop() }

    header: BarraTitulo {
        titulo: tela.titulo
        onVoltar: tela.fechar()
    }

    CustomBackground { anchors.fill: parent }

    Flickable {
        id: allCards
        anchors.fill: parent
        contentHeight: coluna.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: coluna
            width: Math.min(allCards.width - 32, 720)
            x: (allCards.width - width) / 2
            y: 16
            spacing: 12

            ProfileTile {
                subtitulo: tela.subtitulo
                Layout.alignment: Qt.AlignHCenter
            }
        }
    }
}
