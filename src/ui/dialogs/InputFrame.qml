import QtQuick
import Zadirav

// Outline of the dialog's text input, stronger while it has focus.
Rectangle {
    property bool focused: false

    implicitHeight: StyleConfig.touchSize
    radius: StyleConfig.radiusLarge
    border.width: focused ? 2 : 1
    border.color: focused ? CustomStyle.bcTextInput
                          : Qt.rgba(CustomStyle.bcTextInput.r, CustomStyle.bcTextInput.g,
                                    CustomStyle.bcTextInput.b, 0.5)
}
