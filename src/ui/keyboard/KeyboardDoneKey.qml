import QtQuick
import QtQuick.VirtualKeyboard.Components

// Enter: the field takes it as a physical Enter (sign-in, search, one-line dialogs).
EnterKey {
    displayText: "Xong"
    Accessible.role: Accessible.Button
    Accessible.name: "Xong"
}
