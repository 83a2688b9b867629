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
        // The second colour, unless the palette paints the selected tab in it (Mirelo does):
        // then white, so the title stays readable.
        color: !tab.selected ? Qt.rgba(0, 0, 0, 0.54)
             : Qt.colorEqual(CustomStyle.secondColor, CustomStyle.bgTabSelect) ? "white"
             : CustomStyle.secondColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
