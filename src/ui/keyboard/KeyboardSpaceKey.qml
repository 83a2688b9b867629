import QtQuick
import QtQuick.VirtualKeyboard.Components

SpaceKey {
    Accessible.role: Accessible.Button
    Accessible.name: "Dấu cách"
}
