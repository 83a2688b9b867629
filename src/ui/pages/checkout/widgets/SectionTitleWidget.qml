import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// A section title of the "Ưu đãi" tab with its square icon button at the right.
RowLayout {
    id: root

    property string text
    property string iconText
    // The button's accessible name: what it does.
    property string actionName

    signal actionClicked()

    spacing: StyleConfig.spacing

    Label {
        Layout.fillWidth: true
        text: root.text
        font.pixelSize: StyleConfig.sp(15)
        font.bold: true
        elide: Text.ElideRight
    }
    ButtonSimpleWidget {
        objectName: "sectionButton"
        implicitWidth: StyleConfig.touchSize
        leftPadding: 0
        rightPadding: 0
        text: root.iconText
        font.pixelSize: StyleConfig.sp(20)
        backgroundColor: CustomStyle.bgButtonSquare
        Accessible.name: root.actionName
        onClicked: root.actionClicked()
    }
}
