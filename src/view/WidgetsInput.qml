pragma Singleton
import QtQuick

// Field decoration of the entry forms.
QtObject {
    // The theme's fill of an entry field, on the dark background.
    readonly property color corPreenchimento: "#33FFFFFF"
    // A blue-grey fill that some read-only and highlighted fields use.
    readonly property color corAzulAcinzentado: "#455A64"

    // The decoration of every entry field: `dica` shows inside the empty field, `rotulo` labels it,
    // `compacto` pads the content 10 left and right and 5 above and below (otherwise the theme's 12
    // and 8), `cor` is the fill (none: the theme's). Always filled, with a black underline 1 unit wide
    // and the upper corners rounded by 4. Hand it to DecoracaoCampo, CampoTexto or CampoMoeda.
    function getInputDecoration(dica, rotulo, compacto, cor) {
        return {
            dica: dica ?? "",
            rotulo: rotulo ?? "",
            compacto: compacto === true,
            cor: cor ?? corPreenchimento,
            paddingHorizontal: compacto === true ? 10 : 12,
            paddingVertical: compacto === true ? 5 : 8,
            corBorda: "#000000",
            larguraBorda: 1,
            raioCantos: 4
        }
    }
}
