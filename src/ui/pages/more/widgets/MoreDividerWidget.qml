import QtQuick
import QtQuick.Layouts

// The thin rule between groups of lines.
Rectangle {
    Layout.fillWidth: true
    implicitHeight: 1
    color: "#e0e0e0"
}
