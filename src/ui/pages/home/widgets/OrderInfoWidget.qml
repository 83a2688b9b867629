import QtQuick
import QtQuick.Controls.Basic
import Zadirav

// The footer's selected order. A long press asks for the access code, then opens the
// order options; a tap only says so.
Item {
    id: root

    function openOrderOptions() {
        HomeDialogs.showConfirmCodeDialog(() => HomeDialogs.showOrderOptionDialog())
    }

    implicitWidth: label.implicitWidth + 24
    implicitHeight: 48
    Accessible.role: Accessible.Button
    Accessible.name: label.text
    Accessible.onPressAction: openOrderOptions()

    Label {
        id: label
        objectName: "orderLabel"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width)
        text: HomeViewModel.orderLabel
        color: "white"
        font.pixelSize: StyleConfig.textSize
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
    }
    MouseArea {
        anchors.fill: parent
        onClicked: Dialogs.showHintSnackBar("Nhấn giữ để chọn đơn bàn")
        onPressAndHold: root.openOrderOptions()
    }
}
