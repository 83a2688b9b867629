import QtQuick
import QtQuick.Controls.Basic
import Zadirav

// The end of the list: an upward arrow, "Đã tới cuối trang" and another upward arrow.
Item {
    Label {
        anchors.centerIn: parent
        text: "↑  Đã tới cuối trang  ↑"
        font.pixelSize: StyleConfig.sp(16)
        color: CustomStyle.secondColor
    }
}
