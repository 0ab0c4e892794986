import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Norvak

// The large-screen form of an action button: a raised button showing the icon and the caption (the
// caption names the function key, "Filtro [F11]"). Without an action it is disabled and greyed.
Button {
    id: botao
    // Code point of the icon in the solid icon set.
    property int icone: 0
    // Called on a press; null leaves the button disabled.
    property var acao: null
    property string legenda
    property color corFundo: Tema.verde
    property color corTexto: Tema.textoEscuro
    property color corIcone: corTexto

    enabled: typeof acao === "function"
    text: legenda
    Accessible.name: legenda
    Material.background: corFundo
    Material.foreground: corTexto
    onClicked: acao()

    contentItem: RowLayout {
        spacing: 8
        opacity: botao.enabled ? 1 : 0.38
        Icone {
            codigo: botao.icone
            color: botao.enabled ? botao.corIcone : Tema.secundaria
            font.pixelSize: 16
        }
        Label {
            text: botao.legenda
            font.bold: true
            font.pixelSize: 14
            color: botao.enabled ? botao.corTexto : Tema.secundaria
        }
    }
}
