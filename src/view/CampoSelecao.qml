import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Norvak

// A drop-down list in the forms' field decoration. `opcoes` are texts; `valor` is the one shown;
// choosing an entry emits escolhido(texto). Each text may have its own colour (`cores`, by text) and
// is drawn in bold, in the list and in the field alike. validar() and autoValidate as in CampoTexto.
DecoracaoCampo {
    id: raiz

    property var opcoes: []
    property string valor
    property var cores: ({})
    property bool negrito: true
    property var validador: null
    property bool autoValidate: false
    readonly property alias caixa: caixa

    signal escolhido(string valor)

    function validar() {
        textoErro = typeof validador === "function" ? (validador(valor) || "") : ""
        return textoErro === ""
    }
    function corDe(texto) { return cores[texto] ?? Tema.textoClaro }

    onValorChanged: if (autoValidate) validar()
    focado: caixa.activeFocus
    aoTocar: () => { caixa.forceActiveFocus(Qt.MouseFocusReason); caixa.popup.open() }
    vazio: valor === "" && !caixa.activeFocus

    ComboBox {
        id: caixa
        objectName: "caixaSelecao"
        width: parent.width
        implicitHeight: 28
        topInset: 0
        bottomInset: 0
        leftPadding: 0
        flat: true
        model: raiz.opcoes
        currentIndex: raiz.opcoes.indexOf(raiz.valor)
        Accessible.name: raiz.decoracao.rotulo
        onActivated: (indice) => raiz.escolhido(raiz.opcoes[indice])
        // The list opens below the field, so the pointer that opened it does not rest on (and
        // highlight) its first entry: the current one is the highlighted one.
        popup.y: height + raiz.paddingVertical + 2
        background: null
        contentItem: Label {
            text: raiz.valor
            font.pixelSize: 16
            font.bold: raiz.negrito
            color: raiz.corDe(raiz.valor)
            verticalAlignment: Text.AlignVCenter
            // A narrow column (a phone) shrinks the text before it would cut it.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 11
            elide: Text.ElideRight
        }
        delegate: ItemDelegate {
            required property string modelData
            required property int index
            objectName: "opcao:" + modelData
            width: caixa.popup.width
            highlighted: caixa.highlightedIndex === index
            contentItem: Label {
                text: modelData
                font.pixelSize: 16
                font.bold: raiz.negrito
                color: raiz.corDe(modelData)
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
