import QtQuick
import QtQuick.VirtualKeyboard
import QtQuick.VirtualKeyboard.Components
import "key_names.js" as KeyNames

// A key that types what it shows, and is named by it for screen readers (a symbol by its
// Vietnamese name). Over a password no bubble shows the key pressed.
Key {
    key: text.length === 1 ? text.toUpperCase().charCodeAt(0) : Qt.Key_unknown
    showPreview: enabled && (InputContext.inputMethodHints & (Qt.ImhSensitiveData | Qt.ImhHiddenText)) === 0
    Accessible.role: Accessible.Button
    Accessible.name: KeyNames.spokenName(uppercased ? text.toUpperCase() : text)
}
