import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// A section's title plate: 220 wide, top-right and bottom-left corners rounded.
MenuCornerRectangle {
    id: root

    property string title

    width: 220
    height: MenuGeometry.titlePlateHeight
    radius: 22
    roundTopRight: true
    roundBottomLeft: true
    color: CustomStyle.bgSubTitleList

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 8
        Label {
            text: "➜"
            color: CustomStyle.tcSubTitleList
            font.pixelSize: StyleConfig.sp(15)
        }
        Label {
            Layout.fillWidth: true
            text: root.title
            color: CustomStyle.tcSubTitleList
            font.pixelSize: StyleConfig.sp(15)
            font.weight: Font.Black
            maximumLineCount: 1
            elide: Text.ElideRight
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 8
        }
    }
}
