import QtQuick
import QtQuick.Layouts
import Zadirav

// The main call to action: as wide as widthFactor times the width of its parent (or of the
// layout it sits in). Long press arrives as pressAndHold().
ButtonSimpleWidget {
    id: button

    property real widthFactor: 1

    backgroundColor: CustomStyle.bgButtonMain
    textColor: CustomStyle.tcButtonMain
    radius: StyleConfig.radiusLarge
    font.pixelSize: StyleConfig.sp(16)
    font.weight: Font.DemiBold

    width: parent ? parent.width * widthFactor : implicitWidth
    Layout.preferredWidth: parent ? parent.width * widthFactor : implicitWidth
}
