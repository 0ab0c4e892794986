import QtQuick
import QtQuick.VirtualKeyboard
import QtQuick.VirtualKeyboard.Settings

// Qt Virtual Keyboard's panel, loaded only when it draws the keyboard inside the window: the Brazilian
// layout (ç and the accents), the program's only locale.
InputPanel {
    Component.onCompleted: {
        VirtualKeyboardSettings.activeLocales = ["pt_BR"]
        VirtualKeyboardSettings.locale = "pt_BR"
    }
}
