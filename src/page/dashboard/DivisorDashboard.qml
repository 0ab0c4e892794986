import QtQuick
import QtQuick.Layouts
import Norvak

// The line under a dashboard heading.
Rectangle {
    Layout.fillWidth: true
    implicitHeight: 1
    color: Tema.terciaria
}
