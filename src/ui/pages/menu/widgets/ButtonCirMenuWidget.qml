import QtQuick
import QtQuick.Controls.Basic
import Zadirav

// A filled circle 45 across showing a white icon glyph at size 26; a tap runs clicked().
// name is what the button does, for screen readers.
AbstractButton {
    id: button

    property string iconText
    property color backgroundColor: CustomStyle.bgButtonSquare
    property string name

    implicitWidth: 47
    implicitHeight: 47
    padding: 1
    topInset: 1
    bottomInset: 1
    leftInset: 1
    rightInset: 1
    Accessible.role: Accessible.Button
    Accessible.name: name

    background: Rectangle {
        radius: width / 2
        color: button.backgroundColor
        opacity: button.down ? 0.8 : 1
    }
    contentItem: Text {
        text: button.iconText
        color: "white"
        font.pixelSize: 26
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
