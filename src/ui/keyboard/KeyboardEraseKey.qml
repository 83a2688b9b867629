import QtQuick
import QtQuick.VirtualKeyboard.Components

BackspaceKey {
    Accessible.role: Accessible.Button
    Accessible.name: "Xoá"
}
