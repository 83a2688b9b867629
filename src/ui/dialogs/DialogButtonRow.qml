import QtQuick
import QtQuick.Layouts
import Zadirav

// Dialog buttons with equal free room before, between and after them.
Item {
    id: row

    default property alias buttons: layout.data

    readonly property var shown: Array.from(layout.children).filter(item => item.visible)
    readonly property real used: shown.reduce((sum, item) => sum + item.implicitWidth, 0)
    readonly property real gap: Math.max(0, (width - used) / (shown.length + 1))

    implicitHeight: layout.implicitHeight + StyleConfig.spacing * 3

    RowLayout {
        id: layout
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: row.gap
        anchors.rightMargin: row.gap
        y: StyleConfig.spacing
        spacing: row.gap
    }
}
