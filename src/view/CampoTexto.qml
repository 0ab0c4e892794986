import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Norvak

// A one-line entry field in the forms' decoration. `validador` is a function of the text that answers
// a message or "" (ValidaCampoFormulario.validarObrigatorio, for one); validar() shows its message
// under the field, and with `autoValidate` the message is worked out again at every change.
// With `maximumLength` set and `mostrarContador`, a counter "n/max" shows under the field.
DecoracaoCampo {
    id: raiz

    property alias text: entrada.text
    property alias readOnly: entrada.readOnly
    property alias validator: entrada.validator
    property alias maximumLength: entrada.maximumLength
    property alias horizontalAlignment: entrada.horizontalAlignment
    property alias inputMethodHints: entrada.inputMethodHints
    property alias echoMode: entrada.echoMode
    property alias campo: entrada
    property bool mostrarContador: entrada.maximumLength < 32767
    property var validador: null
    property bool autoValidate: false

    signal textEdited()
    signal accepted()

    // Runs the validator: true when the field passes.
    function validar() {
        textoErro = typeof validador === "function" ? (validador(entrada.text) || "") : ""
        return textoErro === ""
    }

    vazio: entrada.text === "" && !entrada.activeFocus
    aoTocar: () => entrada.forceActiveFocus(Qt.MouseFocusReason)
    focado: entrada.activeFocus
    textoAuxiliar: mostrarContador ? entrada.length + "/" + entrada.maximumLength : ""

    TextField {
        id: entrada
        objectName: "entrada"
        width: parent.width
        padding: 0
        topPadding: 0
        bottomPadding: 0
        leftPadding: 0
        rightPadding: 0
        background: null
        font.pixelSize: 16
        color: Tema.textoClaro
        selectByMouse: true
        placeholderText: raiz.temRotulo && activeFocus ? raiz.decoracao.dica : ""
        placeholderTextColor: Tema.textoCampo
        Accessible.name: raiz.decoracao.rotulo || raiz.decoracao.dica
        onTextEdited: raiz.textEdited()
        onAccepted: raiz.accepted()
        onTextChanged: if (raiz.autoValidate) raiz.validar()
    }
}
