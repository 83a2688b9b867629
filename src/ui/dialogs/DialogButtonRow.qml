import QtQuick
import Zadirav

// Dialog buttons with equal free room before, between and after them.
Row {
    id: row

    readonly property var shown: Array.prototype.filter.call(children, item => item.visible)
    readonly property real used: shown.reduce((sum, item) => sum + item.width, 0)

    spacing: Math.max(0, (width - used) / (shown.length + 1))
    leftPadding: spacing
    topPadding: StyleConfig.spacing
    bottomPadding: StyleConfig.spacing * 2
}
