import QtQuick
import QtQuick.Controls.Basic
import Zadirav

// A filled button with an icon (a symbol glyph) and its text, in white. spacing is the room
// between icon and text.
Button {
    id: button

    property string iconText
    property color backgroundColor: CustomStyle.mainColor
    property real minimumWidth: 0

    spacing: 8
    leftPadding: 16
    rightPadding: 16
    font.pixelSize: StyleConfig.textSize
    implicitWidth: Math.max(minimumWidth, implicitContentWidth + leftPadding + rightPadding)

    // Icon and text stay together in the middle of a button wider than they are.
    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight

        Row {
            id: row
            anchors.centerIn: parent
            spacing: button.spacing
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: button.iconText
                visible: text.length > 0
                font.pixelSize: button.font.pixelSize * 1.4
                color: "white"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                font: button.font
                color: "white"
            }
        }
    }
    background: Rectangle {
        implicitWidth: 64
        implicitHeight: StyleConfig.touchSize
        radius: StyleConfig.radiusSmall
        color: button.backgroundColor
        opacity: !button.enabled ? 0.5 : button.down ? 0.8 : 1
    }
}
