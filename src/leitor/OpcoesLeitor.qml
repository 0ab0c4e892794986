import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Norvak

// The scanner's preferences on the server settings screen, kept as soon as they change: the sound
// of a read, and how slow a keyboard-wedge scanner may type and still be told from a person.
ColumnLayout {
    spacing: 4

    Label {
        text: "Leitor de código de barras"
        color: Tema.verde
        font.pixelSize: 12
    }
    Switch {
        objectName: "chaveSonsLeitura"
        Layout.fillWidth: true
        text: "Som ao ler um código"
        checked: PreferenciasLeitor.sons
        onToggled: PreferenciasLeitor.sons = checked
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        Label {
            Layout.fillWidth: true
            text: "Intervalo máximo entre caracteres (ms)"
            wrapMode: Text.Wrap
        }
        SpinBox {
            objectName: "intervaloLeitor"
            Accessible.name: "Intervalo máximo entre caracteres (ms)"
            from: PreferenciasLeitor.menorIntervaloMs
            to: PreferenciasLeitor.maiorIntervaloMs
            stepSize: 10
            editable: true
            // The typed number takes the box's whole height: a finger's 48.
            topPadding: 0
            bottomPadding: 0
            value: PreferenciasLeitor.intervaloMs
            onValueModified: PreferenciasLeitor.intervaloMs = value
        }
    }
    Label {
        Layout.fillWidth: true
        text: "Aumente se o código lido cair no campo em vez de ser reconhecido."
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: Tema.secundaria
    }
}
