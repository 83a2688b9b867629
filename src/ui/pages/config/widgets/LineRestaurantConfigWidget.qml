import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// One ready-made configuration: a flat light-grey card with a house, the name and the address.
ItemDelegate {
    id: line

    required property int index
    required property string name
    required property string address
    required property bool orderOnline

    signal chosen()

    implicitHeight: Math.max(56, column.implicitHeight + 16)
    Accessible.name: name
    onClicked: line.chosen()

    background: Rectangle {
        radius: StyleConfig.radiusSmall
        color: line.down ? "#E0E0E0" : "#F5F5F5"
    }
    contentItem: RowLayout {
        spacing: 16

        Text {
            text: "🏠"
            font.pixelSize: 24
            color: line.orderOnline ? "green" : "black"
        }
        ColumnLayout {
            id: column
            Layout.fillWidth: true
            spacing: 2

            Label {
                Layout.fillWidth: true
                text: line.name
                font.pixelSize: StyleConfig.sp(16)
                elide: Text.ElideRight
            }
            Label {
                Layout.fillWidth: true
                text: line.address
                font.pixelSize: StyleConfig.textSize
                color: Qt.rgba(0, 0, 0, 0.6)
                elide: Text.ElideRight
            }
        }
    }
}
