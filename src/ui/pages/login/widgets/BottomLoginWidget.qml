import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// The release and the chosen restaurant configuration, bottom left.
RowLayout {
    id: root

    property string releaseText
    property string configLine

    readonly property color grey: Qt.rgba(0, 0, 0, 0.26)

    height: 38
    spacing: 8

    Label {
        objectName: "releaseLabel"
        text: root.releaseText
        color: root.grey
        font.pixelSize: StyleConfig.textSize
    }
    Rectangle {
        Layout.preferredWidth: 1
        Layout.preferredHeight: 20
        color: root.grey
    }
    Label {
        objectName: "configLabel"
        text: root.configLine
        color: root.grey
        font.pixelSize: StyleConfig.textSize
    }
}
