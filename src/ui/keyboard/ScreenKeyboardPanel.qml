import QtQuick
import QtQuick.VirtualKeyboard
import QtQuick.VirtualKeyboard.Settings
import Zadirav

// The app's own keyboard along the bottom of the window, shown while a text field has the
// focus: the letters typed in Telex, digits for the fields that ask for them (input method
// hints), the layouts of layouts/vi_VN. It is drawn over every screen and dialog, the popups'
// layer included; screens keep the field typed into above it (ScreenKeyboard.height). A tap
// outside the keyboard and the fields hides it. One per window, placed anywhere in it.
InputPanel {
    id: panel

    objectName: "keyboardPanel"
    // On the window's own content, above Qt Quick's popup layer (z 1000001) there.
    z: 2000000
    // The keyboard keeps its proportions (3.2 : 1): at most 40 % of the window's height, so
    // on a wide screen it is narrower than the window, centred on a band of its colour.
    width: parent ? Math.min(parent.width, parent.height * 0.4 * 3.2) : 0
    x: parent ? (parent.width - width) / 2 : 0
    y: active && parent ? parent.height - height : (parent ? parent.height : 0)

    Component.onCompleted: {
        if (Window.window)
            parent = Window.window.contentItem
        VirtualKeyboardSettings.layoutPath = "qrc:/Zadirav/ui/keyboard/layouts"
        VirtualKeyboardSettings.locale = "vi_VN"
        VirtualKeyboardSettings.activeLocales = ["vi_VN"]
        VirtualKeyboardSettings.defaultInputMethodDisabled = true
    }

    Rectangle {
        z: -1
        x: -panel.x
        width: panel.parent ? panel.parent.width : panel.width
        height: panel.height
        color: "#272d31" // the keyboard's own background
    }
    KeyboardDismiss {}
}
