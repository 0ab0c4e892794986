import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Norvak

// The pager under a list's rows, at the right: rows per page, the range shown with the exact total,
// and the previous and next page arrows. On a narrow window the rows-per-page choice goes to a
// second line.
Item {
    id: raiz

    property var fonte
    property QtObject logica

    implicitHeight: fluxo.implicitHeight + 8

    Rectangle {
        width: parent.width
        height: 1
        color: Tema.divisor
    }

    Flow {
        id: fluxo
        x: 8
        y: 4
        width: parent.width - 16
        layoutDirection: Qt.RightToLeft
        spacing: 8

        RowLayout {
            height: 44
            spacing: 8
            Label {
                objectName: "intervaloPagina"
                Layout.leftMargin: 12
                Layout.rightMargin: 8
                text: raiz.fonte ? raiz.fonte.textoIntervalo : ""
                font.pixelSize: 13
            }
            BotaoTelaPequena {
                objectName: "paginaAnterior"
                icone: 0xf053
                legenda: "Página anterior"
                acao: raiz.fonte && raiz.fonte.temPaginaAnterior ? () => raiz.fonte.paginaAnterior() : null
            }
            BotaoTelaPequena {
                objectName: "proximaPagina"
                icone: 0xf054
                legenda: "Próxima página"
                acao: raiz.fonte && raiz.fonte.temProximaPagina ? () => raiz.fonte.proximaPagina() : null
            }
        }
        RowLayout {
            height: 44
            spacing: 8
            Label {
                text: "Linhas por página:"
                color: Tema.secundaria
                font.pixelSize: 13
            }
            ComboBox {
                id: tamanho
                objectName: "linhasPorPagina"
                readonly property var opcoes: raiz.fonte ? raiz.fonte.opcoesLinhasPorPagina : []
                model: opcoes
                currentIndex: opcoes.indexOf(raiz.logica ? raiz.logica.linhasPorPagina : 10)
                flat: true
                implicitWidth: 84
                font.pixelSize: 13
                Accessible.name: "Linhas por página"
                contentItem: Label {
                    leftPadding: 12
                    text: tamanho.displayText
                    font: tamanho.font
                    verticalAlignment: Text.AlignVCenter
                    Accessible.ignored: true
                }
                onActivated: (indice) => raiz.logica.linhasPorPagina = opcoes[indice]
            }
        }
    }
}
