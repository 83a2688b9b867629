import QtQuick
import QtQuick.Controls.Basic
import Zadirav

// A cart tab header: bold text in the second colour when chosen, black at 54 % otherwise.
TabCustomWidget {
    id: tab

    contentItem: Text {
        text: tab.text
        font.pixelSize: StyleConfig.textSize
        font.bold: tab.selected
        color: tab.selected ? CustomStyle.secondColor : Qt.rgba(0, 0, 0, 0.54)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
