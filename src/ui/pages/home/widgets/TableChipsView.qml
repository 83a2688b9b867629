pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// The tables of a create or update dialog: loading, error with "Thử lại", "Hết bàn", or the
// tables as chips that tick and untick. A ticked table looks the same in both dialogs.
Item {
    id: root

    required property TableChipModel chips

    readonly property bool loaded: chips.status === AsyncValue.Data

    implicitWidth: 400
    implicitHeight: Math.max(160, loaded && !chips.empty ? flow.implicitHeight : 0)

    AppLoadingSimpleWidget {
        anchors.centerIn: parent
        visible: root.chips.status === AsyncValue.Loading
        text: "Đang tải đang sách bàn"
    }
    AppErrorSimpleWidget {
        objectName: "tablesError"
        anchors.centerIn: parent
        visible: root.chips.status === AsyncValue.Error
        message: StringConfig.cannotLoadTables
        onRetry: root.chips.refresh()
    }
    Label {
        objectName: "noTables"
        anchors.centerIn: parent
        visible: root.loaded && root.chips.empty
        text: "Hết bàn"
        font.pixelSize: StyleConfig.textSize
    }
    Flickable {
        anchors.fill: parent
        visible: root.loaded && !root.chips.empty
        contentHeight: flow.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Flow {
            id: flow
            width: parent.width
            spacing: 8

            Repeater {
                objectName: "tableChips"
                model: root.chips
                delegate: AbstractButton {
                    id: chip

                    required property int tableId
                    required property string name
                    required property bool ticked

                    objectName: "chip_" + tableId
                    text: name
                    implicitWidth: Math.max(64, label.implicitWidth + 32)
                    implicitHeight: StyleConfig.touchSize
                    Accessible.role: Accessible.CheckBox
                    Accessible.checkable: true
                    Accessible.name: name
                    Accessible.checked: ticked
                    onClicked: root.chips.toggle(tableId)

                    background: Rectangle {
                        radius: StyleConfig.radiusSmall
                        color: chip.ticked ? CustomStyle.mainColor : Qt.rgba(0.62, 0.62, 0.62, 0.3)
                    }
                    contentItem: Label {
                        id: label
                        text: chip.name
                        color: chip.ticked ? "white" : "black"
                        font.pixelSize: StyleConfig.textSize
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }
    }
}
