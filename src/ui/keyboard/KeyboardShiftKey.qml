import QtQuick
import QtQuick.VirtualKeyboard.Components

ShiftKey {
    Accessible.role: Accessible.Button
    Accessible.name: "Chữ hoa"
}
