import QtQuick
import QtQuick.VirtualKeyboard
import QtQuick.VirtualKeyboard.Components

// A key that types what it shows, and is named by it for screen readers. Over a password no
// bubble shows the letter pressed.
Key {
    key: text.length === 1 ? text.toUpperCase().charCodeAt(0) : Qt.Key_unknown
    showPreview: enabled && (InputContext.inputMethodHints & (Qt.ImhSensitiveData | Qt.ImhHiddenText)) === 0
    Accessible.role: Accessible.Button
    Accessible.name: uppercased ? text.toUpperCase() : text
}
