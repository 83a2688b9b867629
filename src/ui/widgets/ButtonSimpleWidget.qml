import QtQuick
import QtQuick.Controls.Basic
import Zadirav

// A filled button with white text in the base style.
Button {
    id: button

    property color backgroundColor: CustomStyle.mainColor
    property color textColor: "white"
    property real radius: StyleConfig.radiusSmall

    leftPadding: 16
    rightPadding: 16
    font.pixelSize: StyleConfig.textSize

    contentItem: Text {
        text: button.text
        font: button.font
        color: button.textColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        implicitWidth: 64
        implicitHeight: StyleConfig.touchSize
        radius: button.radius
        color: button.backgroundColor
        opacity: !button.enabled ? 0.5 : button.down ? 0.8 : 1
    }
}
