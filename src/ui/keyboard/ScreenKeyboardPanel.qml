pragma ComponentBehavior: Bound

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

    // Moved onto the window's content once it has a window, wherever it was declared: only
    // there is it above the popups.
    function moveOntoWindow() {
        if (Window.window && parent !== Window.window.contentItem)
            parent = Window.window.contentItem
    }

    Window.onWindowChanged: moveOntoWindow()
    Component.onCompleted: {
        moveOntoWindow()
        VirtualKeyboardSettings.layoutPath = "qrc:/Zadirav/ui/keyboard/layouts"
        VirtualKeyboardSettings.locale = "vi_VN"
        VirtualKeyboardSettings.activeLocales = ["vi_VN"]
        VirtualKeyboardSettings.defaultInputMethodDisabled = true
    }

    // The accented forms a long press offers are keys too: named by what they type, at least
    // 48 px wide (the style's 111 design units come to 43 px on a 1024x768 screen), 18 of them
    // still within the keys.
    Binding {
        target: panel.keyboard.style
        property: "alternateKeysListItemWidth"
        value: panel.keyboard.style ? Math.max(48, Math.round(111 * panel.keyboard.style.scaleHint)) : 0
        when: panel.keyboard.style !== null
    }
    Binding {
        target: panel.keyboard.style
        property: "alternateKeysListDelegate"
        value: accentKey
        when: panel.keyboard.style !== null
    }
    Component {
        id: accentKey
        KeyboardAccentKey {
            style: panel.keyboard.style
        }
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
