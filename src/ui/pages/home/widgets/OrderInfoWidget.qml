import QtQuick
import QtQuick.Controls.Basic
import Zadirav

// The footer's selected order, marked while any of its sendings or cancellations waits for
// the server. A long press asks for the access code, then opens the order options; a tap only
// says so.
Item {
    id: root

    // A script array: the QML tools know no members of a QVariantList.
    readonly property var waitingIds: HomeViewModel.waitingOrderIds
    readonly property bool waiting: HomeViewModel.hasOrderSelect
                                    && waitingIds.includes(HomeViewModel.orderSelectId)

    function openOrderOptions() {
        HomeDialogs.showConfirmCodeDialog(() => HomeDialogs.showOrderOptionDialog())
    }

    implicitWidth: label.implicitWidth + 24
    implicitHeight: StyleConfig.touchSize
    Accessible.role: Accessible.Button
    Accessible.name: waiting ? label.text + ", " + HomeViewModel.waitingMark() : label.text
    Accessible.onPressAction: openOrderOptions()

    Column {
        anchors.centerIn: parent
        width: parent.width
        Label {
            id: label
            objectName: "orderLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, parent.width)
            text: HomeViewModel.orderLabel
            color: "white"
            font.pixelSize: StyleConfig.textSize
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }
        Label {
            objectName: "orderWaitingMark"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, parent.width)
            visible: root.waiting
            text: "⏳ " + HomeViewModel.waitingMark()
            color: "#FFE082"
            font.pixelSize: StyleConfig.sp(12)
            font.weight: Font.Medium
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: Dialogs.showHintSnackBar("Nhấn giữ để chọn đơn bàn")
        onPressAndHold: root.openOrderOptions()
    }
}
