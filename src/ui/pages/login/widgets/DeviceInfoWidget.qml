pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// The device number, the Wi-Fi address and the Wi-Fi name in one grey row.
RowLayout {
    id: root

    // deviceProvider: [number, address, name].
    property AsyncValue device
    readonly property color grey: Qt.rgba(0, 0, 0, 0.38)

    spacing: 8

    BusyIndicator {
        visible: root.device && root.device.loading
        running: visible
        Layout.preferredWidth: 20
        Layout.preferredHeight: 20
    }
    Label {
        objectName: "deviceError"
        visible: root.device && root.device.hasError
        text: "ⓘ"
        color: CustomStyle.redColor
        font.pixelSize: StyleConfig.sp(18)
    }
    Repeater {
        model: root.device && root.device.hasData ? [
            { icon: "", text: root.device.data[0] },
            { icon: "⇅", text: root.device.data[1] },
            { icon: "≋", text: root.device.data[2] }
        ] : []
        delegate: Label {
            required property var modelData
            text: (modelData.icon.length > 0 ? modelData.icon + " " : "") + modelData.text
            color: root.grey
            font.pixelSize: StyleConfig.textSize
            elide: Text.ElideRight
        }
    }
    // Takes the rest of the row, so the row can fill the bar and its texts stay at the left.
    Item {
        Layout.fillWidth: true
    }
}
