import QtQuick
import Norvak

// The dispatch date: a date item in the field decoration, from 1 January 1900 to 1 January of next
// year. A double tap empties it; the date is required, so validar() then shows the required message.
DecoracaoCampo {
    id: raiz

    property var data: null
    property var aoSelecionarData: null
    property bool autoValidate: false
    readonly property alias item: item

    function validar() {
        textoErro = ValidaCampoFormulario.validarObrigatorio(raiz.data ? item.texto : "")
        return textoErro === ""
    }

    onDataChanged: if (autoValidate) validar()
    vazio: !raiz.data
    focado: item.activeFocus
    // The whole filled box opens the picker, a finger's target.
    aoTocar: () => item.abrirSeletor()

    DatePickerItem {
        id: item
        objectName: "dataSaida"
        width: parent.width
        dataSelecionada: raiz.data
        aoSelecionarData: raiz.aoSelecionarData
        mascara: "dd/MM/yyyy"
        Accessible.name: raiz.decoracao.rotulo + (item.texto !== "" ? ": " + item.texto : "")
        firstDate: new Date(1900, 0, 1)
        // Worked out again whenever the field is drawn anew.
        lastDate: new Date(new Date().getFullYear() + 1, 0, 1)
    }
}
