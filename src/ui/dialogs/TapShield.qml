import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T

// An invisible layer over the whole window for a moment after a dialog closes: the second tap
// of a double tap on a dialog's button lands here, not on what the dialog covered.
Popup {
    id: shield

    // Longer than the gap between the two taps of a double tap.
    property int duration: 400

    parent: T.Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    dim: false
    focus: false
    closePolicy: Popup.NoAutoClose
    padding: 0
    background: Item {}

    onOpened: closing.restart()

    Timer {
        id: closing
        interval: shield.duration
        onTriggered: shield.close()
    }
}
