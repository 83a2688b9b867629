pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// Discount entries, one line each: what is discounted at the left, how much at the right.
ColumnLayout {
    id: root

    // [{left, right}]
    property var entries: []

    spacing: 2

    Repeater {
        model: root.entries
        delegate: RowLayout {
            id: entry
            required property var modelData
            Layout.fillWidth: true
            Layout.leftMargin: StyleConfig.spacing
            Label {
                objectName: "entryLeft"
                Layout.fillWidth: true
                text: entry.modelData.left
                font.pixelSize: StyleConfig.textSize
                elide: Text.ElideRight
            }
            Label {
                objectName: "entryRight"
                text: entry.modelData.right
                color: CustomStyle.tcPriceDiscount
                font.pixelSize: StyleConfig.textSize
            }
        }
    }
}
