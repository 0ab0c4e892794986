import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Norvak

// A filled entry field with its label, drawn from a decoration of WidgetsInput.getInputDecoration,
// around any content (a text field, a drop-down, a date item). With `vazio` the label rests inside
// the field as the hint; otherwise it sits small above the content. `textoErro` shows under the
// field in the error colour, and `textoAuxiliar` (a counter) at its right.
Item {
    id: raiz

    property var decoracao: WidgetsInput.getInputDecoration("", "", false)
    property bool vazio: false
    property bool focado: false
    property string textoErro
    property string textoAuxiliar
    default property alias conteudo: areaConteudo.data
    // What a tap on the filled box beside the content does (focus the entry, open the list): the box
    // is the finger's target, the entry inside it a line of text.
    property var aoTocar: null
    readonly property real paddingHorizontal: raiz.decoracao.compacto ? Tema.paddingHorizontalCampoCompacto
                                                                      : Tema.paddingHorizontalCampo
    readonly property real paddingVertical: raiz.decoracao.compacto ? Tema.paddingVerticalCampoCompacto
                                                                    : Tema.paddingVerticalCampo
    readonly property color corPreenchimento: raiz.decoracao.cor ?? Tema.preenchimentoCampo
    readonly property bool temRotulo: raiz.decoracao.rotulo !== ""

    implicitWidth: 200
    implicitHeight: campo.height + (rodape.visible ? rodape.implicitHeight + 4 : 0)

    Item {
        id: campo
        width: parent.width
        readonly property real alturaRotulo: rotuloAcima.visible ? rotuloAcima.implicitHeight : 0
        readonly property real alturaNatural: alturaRotulo + areaConteudo.height + 2 * raiz.paddingVertical + 2
        // Never below a finger's 48: a field without its label above grows around its content.
        height: Math.max(48, alturaNatural)

        // The fill: rounded upper corners, square lower ones.
        Rectangle {
            objectName: "preenchimento"
            anchors.fill: parent
            radius: Tema.raioCampo
            color: raiz.corPreenchimento
        }
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: Tema.raioCampo
            color: raiz.corPreenchimento
        }
        Rectangle {
            objectName: "bordaInferior"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: raiz.textoErro !== "" || raiz.focado ? 2 : Tema.larguraBordaCampo
            color: raiz.textoErro !== "" ? Tema.erro : raiz.focado ? Tema.verde : Tema.bordaCampo
        }

        Label {
            id: rotuloAcima
            objectName: "rotuloCampo"
            x: raiz.paddingHorizontal
            y: raiz.paddingVertical
            width: parent.width - 2 * raiz.paddingHorizontal
            visible: raiz.temRotulo && !raiz.vazio
            text: raiz.decoracao.rotulo
            elide: Text.ElideRight
            font.pixelSize: 12
            color: raiz.textoErro !== "" ? Tema.erro : raiz.focado ? Tema.verde : Tema.textoCampo
        }
        TapHandler {
            enabled: typeof raiz.aoTocar === "function"
            onTapped: raiz.aoTocar()
        }
        Item {
            id: areaConteudo
            x: raiz.paddingHorizontal
            y: raiz.paddingVertical + campo.alturaRotulo + (campo.height - campo.alturaNatural) / 2
            width: parent.width - 2 * raiz.paddingHorizontal
            height: Math.max(childrenRect.height, 24)
        }
        // The empty field shows the label where the text would be (or the hint when there is no label).
        Label {
            objectName: "dicaCampo"
            anchors.verticalCenter: areaConteudo.verticalCenter
            x: raiz.paddingHorizontal
            width: areaConteudo.width
            visible: raiz.vazio
            text: raiz.temRotulo && !raiz.focado ? raiz.decoracao.rotulo : raiz.decoracao.dica
            elide: Text.ElideRight
            font.pixelSize: 16
            color: Tema.textoCampo
        }
    }

    Item {
        id: rodape
        y: campo.height + 4
        width: parent.width
        visible: raiz.textoErro !== "" || raiz.textoAuxiliar !== ""
        implicitHeight: Math.max(erro.implicitHeight, auxiliar.implicitHeight)
        Label {
            id: erro
            objectName: "textoErro"
            x: raiz.paddingHorizontal
            width: parent.width - auxiliar.width - 2 * raiz.paddingHorizontal
            text: raiz.textoErro
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: Tema.erro
        }
        Label {
            id: auxiliar
            objectName: "textoAuxiliar"
            anchors.right: parent.right
            anchors.rightMargin: raiz.paddingHorizontal
            text: raiz.textoAuxiliar
            font.pixelSize: 12
            color: Tema.secundaria
        }
    }
}
