import QtQuick
import QtQuick.VirtualKeyboard.Components

HideKeyboardKey {
    Accessible.role: Accessible.Button
    Accessible.name: "Ẩn bàn phím"
}
