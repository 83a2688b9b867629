import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// One line of an update card: the title on the left, the value on the right (wrapped when
// long). Anchored rather than laid out, so the wrapped value's height is settled in one pass.
Item {
    id: line

    property string title
    property string value

    Layout.fillWidth: true
    implicitHeight: Math.max(titleLabel.implicitHeight, valueLabel.implicitHeight)

    Label {
        id: titleLabel
        anchors.left: parent.left
        anchors.top: parent.top
        text: line.title
        font.pixelSize: StyleConfig.textSize
        color: StyleConfig.tcSecondary
    }
    Label {
        id: valueLabel
        objectName: "lineValue"
        anchors.right: parent.right
        anchors.top: parent.top
        width: Math.max(0, line.width - titleLabel.implicitWidth - 16)
        horizontalAlignment: Text.AlignRight
        text: line.value
        font.pixelSize: StyleConfig.textSize
        wrapMode: Text.Wrap
    }
}
