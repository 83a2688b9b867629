import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// One total of the cart: its title on the left, the amount on the right.
RowLayout {
    property string title
    property string value
    property color valueColor: "black"

    spacing: StyleConfig.spacing

    Label {
        Layout.fillWidth: true
        text: parent.title
        font.pixelSize: StyleConfig.textSize
        elide: Text.ElideRight
    }
    Label {
        objectName: "amount"
        text: parent.value
        color: parent.valueColor
        font.pixelSize: StyleConfig.textSize
        font.bold: true
    }
}
