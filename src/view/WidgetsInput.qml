pragma Singleton
import QtQuick

// The decoration builder of the entry forms' fields.
QtObject {
    // The decoration of every entry field: `dica` shows inside the empty field, `rotulo` labels it,
    // `compacto` asks for the theme's compact content padding, `cor` is the fill (none: the theme's
    // field fill). DecoracaoCampo, CampoTexto and CampoMoeda draw it with the theme's sizes: always
    // filled, a black underline 1 unit wide, the upper corners rounded by 4.
    function getInputDecoration(dica, rotulo, compacto, cor) {
        return { dica: dica ?? "", rotulo: rotulo ?? "", compacto: compacto === true, cor: cor }
    }
}
