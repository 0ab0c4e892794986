import QtQuick
import Norvak

// The grid container of a screen: no padding on a phone-sized window
// (Tema.paddingBootstrapContainerTelaPequena), 10 units on every side otherwise. Its children
// (LinhaGrade rows, dividers, ...) are stacked at its full inner width, 8 units apart.
//     ContainerGrade { LinhaGrade { ColunaGrade { classes: "col-4 order-0"; CampoTexto { ... } } ... } }
PilhaVertical {
    property real larguraJanela: Window.width
    readonly property real paddingContainer: Biblioteca.isTelaPequena(larguraJanela)
                                             ? Tema.paddingBootstrapContainerTelaPequena
                                             : Tema.paddingBootstrapContainerTelaGrande
    paddingHorizontal: paddingContainer
    paddingVertical: paddingContainer
    espacamento: 8
}
