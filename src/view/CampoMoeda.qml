import QtQuick
import QtQuick.Controls
import Norvak

// The quantity field of the forms: right-aligned, the digits' keyboard, digits entering from the right with
// two decimals (MascaraMoeda). It always shows `valor` in that format; each edit sets `valor` to the
// number typed and emits valorEditado.
CampoTexto {
    id: raiz

    property real valor: 0
    signal valorEditado(real valor)

    validator: MascaraMoeda { id: mascara }
    horizontalAlignment: TextInput.AlignRight
    // The mask takes digits only: a phone's keyboard shows its digit pad.
    inputMethodHints: Qt.ImhDigitsOnly
    mostrarContador: false
    vazio: false
    text: mascara.textoDoValor(valor)

    onTextEdited: {
        valor = mascara.valorDoTexto(text)
        valorEditado(valor)
    }
}
