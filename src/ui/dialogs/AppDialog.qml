import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Zadirav

// The frame of the shared dialogs: modal, closed only by its buttons or the back key, large
// rounded corners, a 16 sp title over a body that scrolls when the screen is too short. While
// the on-screen keyboard is up the dialog stays above it, moved up or shrunk (also one that
// sets its own height), and the body scrolls to the field typed into. Children go into the
// body; set footer to the buttons.
Dialog {
    id: dialog

    default property alias content: body.data

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    // The popup keeps within these margins, moving and then shrinking.
    topMargin: 24
    bottomMargin: ScreenKeyboard.height + 24
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    width: parent ? Math.min(520, parent.width - 48) : 520
    // Its natural height (Qt's), never more than the screen leaves above the keyboard: a
    // dialog that sets its own height from it shrinks too.
    implicitHeight: Math.min(Math.max(implicitBackgroundHeight + topInset + bottomInset,
                                      contentHeight + topPadding + bottomPadding
                                      + (implicitHeaderHeight > 0 ? implicitHeaderHeight + spacing : 0)
                                      + (implicitFooterHeight > 0 ? implicitFooterHeight + spacing : 0)),
                             parent ? parent.height - ScreenKeyboard.height - 48 : Infinity)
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
        id: bodyFlick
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
        KeyboardReveal {
            flickable: bodyFlick
        }
    }
}
