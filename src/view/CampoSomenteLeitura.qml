import QtQuick
import QtQuick.Controls
import Norvak

// A read-only field in the forms' decoration: the text can be selected but not changed. `linhas`
// above 1 wraps the text over that many lines.
DecoracaoCampo {
    id: raiz

    property string texto
    property int linhas: 1
    property int alinhamento: Text.AlignLeft
    property alias corTexto: entrada.color
    property alias tamanhoFonte: entrada.font.pixelSize

    vazio: false

    TextEdit {
        id: entrada
        objectName: "textoCampo"
        width: parent.width
        height: Math.max(1, raiz.linhas) * fontMetrics.lineSpacing
        readOnly: true
        selectByMouse: true
        Accessible.role: Accessible.StaticText
        Accessible.name: raiz.decoracao.rotulo
        Accessible.description: raiz.texto
        clip: true
        text: raiz.texto
        wrapMode: raiz.linhas > 1 ? TextEdit.Wrap : TextEdit.NoWrap
        horizontalAlignment: raiz.alinhamento
        font.pixelSize: 16
        color: Tema.textoClaro
        selectionColor: Tema.verde
        selectedTextColor: Tema.textoEscuro
        FontMetrics { id: fontMetrics; font: entrada.font }
    }
}
