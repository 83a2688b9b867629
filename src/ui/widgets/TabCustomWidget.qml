import QtQuick
import QtQuick.Controls.Basic
import Zadirav

// A tab filling its cell of a TabBar; selected follows the bar's current tab unless set.
TabButton {
    id: tab

    property bool selected: checked

    font.pixelSize: StyleConfig.textSize
    contentItem: Text {
        text: tab.text
        font: tab.font
        color: tab.selected ? "white" : "black"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        implicitHeight: StyleConfig.touchSize
        color: tab.selected ? CustomStyle.bgTabSelect : CustomStyle.bgTabUnSelect
    }
}
