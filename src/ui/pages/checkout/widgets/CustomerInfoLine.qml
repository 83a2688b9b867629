import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// One line of the customer card: an icon and its text.
RowLayout {
    id: root

    property string icon
    property string text

    Layout.fillWidth: true
    spacing: 8

    Label {
        Layout.preferredWidth: 26
        horizontalAlignment: Text.AlignHCenter
        text: root.icon
        font.pixelSize: 20
        color: CustomStyle.secondColor
    }
    Label {
        objectName: "value"
        Layout.fillWidth: true
        text: root.text
        font.pixelSize: StyleConfig.textSize
        elide: Text.ElideRight
    }
}
