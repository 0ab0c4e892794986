import QtQuick
import QtQuick.Controls
import Norvak

// The last row of every form: what the "* " before a label means.
LinhaGrade {
    ColunaGrade {
        classes: "col-12"
        Label {
            objectName: "legendaObrigatorio"
            text: "* indica que o campo é obrigatório"
            font.pixelSize: 12
            color: Tema.secundaria
        }
    }
}
