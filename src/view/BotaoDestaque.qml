import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Norvak

// The accent button of the screens ("LOGIN", "Gravar", "Tentar novamente"): black text on the green.
// The Material style draws a highlighted button's text white in the dark theme whatever its
// foreground, so the text is drawn here.
Button {
    id: botao

    highlighted: true
    Material.accent: Tema.verde

    contentItem: Label {
        text: botao.text
        font: botao.font
        color: botao.enabled ? Tema.textoEscuro : botao.Material.hintTextColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
