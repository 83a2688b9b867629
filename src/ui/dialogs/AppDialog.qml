import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Zadirav

// The frame of the shared dialogs: modal, closed only by its buttons or the back key, large
// rounded corners, a 16 sp title over a body that scrolls when the screen (or what the
// keyboard leaves of it) is too short. Children go into the body; set footer to the buttons.
Dialog {
    id: dialog

    default property alias content: body.data

    readonly property real keyboardHeight: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    width: parent ? Math.min(520, parent.width - 48) : 520
    height: parent ? Math.min(implicitHeight, parent.height - keyboardHeight - 48) : implicitHeight
    padding: StyleConfig.spacing * 2
    topPadding: StyleConfig.spacing

    // What the dialog covered stays out of reach of the taps that close it.
    onAboutToHide: Dialogs.shieldTaps()

    background: Rectangle {
        radius: StyleConfig.radiusLarge
        color: "white"
    }
    header: Label {
        text: dialog.title
        visible: text.length > 0
        font.pixelSize: StyleConfig.sp(16)
        padding: StyleConfig.spacing * 2
        bottomPadding: 0
        wrapMode: Text.Wrap
    }
    contentItem: Flickable {
        // Holds the focus inside the dialog, so the back key reaches it from any child; the
        // popup itself handles only Escape off Android.
        focus: true
        Keys.onBackPressed: event => {
            event.accepted = true
            dialog.close()
        }
        implicitHeight: body.implicitHeight
        contentHeight: body.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: body
            width: parent.width
            spacing: StyleConfig.spacing
        }
    }
}
