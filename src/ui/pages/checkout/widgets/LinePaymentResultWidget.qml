import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// One amount of the bill: the title in bold at the left, the amount at the right; a discount
// above 0 carries a minus sign.
RowLayout {
    id: root

    property string title
    property real amount: 0
    property color amountColor: palette.windowText
    property bool isDiscount: false

    spacing: StyleConfig.spacing

    Label {
        Layout.fillWidth: true
        text: root.title
        font.pixelSize: StyleConfig.textSize
        font.bold: true
        elide: Text.ElideRight
    }
    Label {
        objectName: "amount"
        text: (root.isDiscount && root.amount > 0 ? "-" : "") + AppConfig.currencyFormat(root.amount)
        color: root.amountColor
        font.pixelSize: StyleConfig.sp(16)
        font.weight: Font.Medium
    }
}
