import QtQuick
import QtQuick.Controls.Basic
import Zadirav

// A tool-bar button showing a symbol glyph: no box around it, a light disc while pressed.
// name is what it does, for screen readers (the glyph says nothing).
ToolButton {
    id: button

    property string name
    property color glyphColor: CustomStyle.mainColor

    implicitWidth: Math.max(StyleConfig.touchSize, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(StyleConfig.touchSize, implicitContentHeight + topPadding + bottomPadding)
    Accessible.name: name

    contentItem: Text {
        text: button.text
        font: button.font
        color: button.glyphColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: width / 2
        color: Qt.rgba(0, 0, 0, 0.12)
        visible: button.down
    }
}
