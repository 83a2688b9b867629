import QtQuick
import QtQuick.VirtualKeyboard.Components

// Letters to digits and symbols, and back.
SymbolModeKey {
    displayText: keyboard.symbolMode ? "ABC" : "123"
    Accessible.role: Accessible.Button
    Accessible.name: displayText
}
