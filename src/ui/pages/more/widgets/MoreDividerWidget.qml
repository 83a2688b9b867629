import QtQuick
import QtQuick.Layouts
import Zadirav

// The thin rule between groups of lines.
Rectangle {
    Layout.fillWidth: true
    implicitHeight: 1
    color: StyleConfig.divider
}
