import QtQuick
import QtQuick.Controls.Basic
import Zadirav

// The login button: half the width, 56 high, the text in capitals.
Button {
    id: button

    text: StringConfig.login
    implicitHeight: 56
    font.pixelSize: StyleConfig.textSize
    font.weight: Font.Bold
    font.capitalization: Font.AllUppercase
    Accessible.name: text

    contentItem: Text {
        text: button.text
        font: button.font
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: StyleConfig.radiusLarge
        color: CustomStyle.mainColor
        opacity: button.down ? 0.8 : 1
    }
}
