import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Window
import Zadirav

// A picture on its own: half the screen wide, 95 % high, square corners; a tap outside or the
// close button closes it. Destroys itself once closed.
Popup {
    id: popup

    property string source

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: parent ? parent.width / 2 : 400
    height: parent ? parent.height * 0.95 : 400
    modal: true
    padding: 0
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    onClosed: destroy()

    background: Rectangle { color: "white" }

    ImageWidget {
        width: popup.width
        height: (popup.parent ? popup.parent.width : 800) * 0.3
        source: popup.source
        fillMode: Image.PreserveAspectFit
        decodeWidth: 600
        decodeHeight: 500
    }
    ButtonCirMenuWidget {
        objectName: "closeButton"
        anchors.top: parent.top
        anchors.right: parent.right
        iconText: "✕"
        name: StringConfig.close
        backgroundColor: Qt.rgba(0, 0, 0, 0.54)
        onClicked: popup.close()
    }
}
