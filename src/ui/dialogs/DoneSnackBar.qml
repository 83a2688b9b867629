import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Zadirav

// The bar at the bottom of the screen, a check for a result and an information mark for a
// hint; show() replaces the bar on screen at once.
Popup {
    id: bar

    property alias text: label.text
    property alias iconText: icon.text
    property int duration: 1000

    function show(newText, newIcon) {
        close()
        text = newText
        iconText = newIcon
        open()
        timer.restart()
    }

    parent: T.Overlay.overlay
    x: 0
    y: parent ? parent.height - height : 0
    width: parent ? parent.width : 0
    modal: false
    focus: false
    closePolicy: Popup.NoAutoClose
    padding: StyleConfig.spacing
    leftPadding: StyleConfig.spacing * 2

    background: Rectangle {
        color: CustomStyle.secondColor
    }
    contentItem: RowLayout {
        spacing: 8
        Accessible.role: Accessible.AlertMessage
        Accessible.name: label.text
        Label {
            id: icon
            objectName: "snackIcon"
            text: "✓"
            color: "white"
            font.pixelSize: StyleConfig.sp(20)
        }
        Label {
            id: label
            Layout.fillWidth: true
            color: "white"
            font.pixelSize: StyleConfig.textSize
            wrapMode: Text.Wrap
        }
    }

    Timer {
        id: timer
        interval: bar.duration
        onTriggered: bar.close()
    }
}
