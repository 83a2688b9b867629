import QtQuick
import QtQuick.Controls.Basic
import Zadirav

// The end of the list: an upward arrow, "Đã tới cuối trang" and another upward arrow; after a
// search that no dish passes, that no dish was found.
Item {
    property bool nothingFound: false

    Label {
        objectName: "endMarkerText"
        anchors.centerIn: parent
        text: parent.nothingFound ? "Không tìm thấy món nào" : "↑  Đã tới cuối trang  ↑"
        font.pixelSize: StyleConfig.sp(16)
        color: CustomStyle.secondColor
    }
}
