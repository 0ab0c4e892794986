import QtQuick
import QtQuick.Controls
import Norvak

// Under a movement's quantity: the balance it would leave, in the error colour when negative.
Label {
    objectName: "saldoAposLancamento"

    property QtObject logica

    text: logica ? logica.textoSaldoApos : ""
    color: logica && logica.saldoAposNegativo ? Tema.erro : Tema.secundaria
    horizontalAlignment: Text.AlignRight
    font.pixelSize: 14
    font.bold: logica !== null && logica.saldoAposNegativo
    elide: Text.ElideLeft
}
