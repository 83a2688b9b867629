import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Zadirav

// Shows the dialogs asked for through Dialogs, by C++ flows and QML screens alike, and
// answers each question after its dialog has closed. Place exactly one in the root window.
Item {
    id: host

    // Tests shorten it.
    property int snackBarDuration: 1000
    // The question or message dialog opened last, while it is open.
    property T.Popup lastDialog: null
    readonly property alias processingDialog: processing
    readonly property alias snackBar: bar
    readonly property alias tapShield: shield

    function present(component, properties, answer) {
        const dialog = component.createObject(host, properties)
        dialog.closed.connect(() => {
            // When the window closes with a dialog open, host is already gone and the service
            // lets the waiting flow go by itself.
            if (!host)
                return
            if (host.lastDialog === dialog)
                host.lastDialog = null
            answer(dialog)
            dialog.destroy()
        })
        lastDialog = dialog
        dialog.open()
    }

    Connections {
        target: Dialogs
        function onMessageRequested(message, title) {
            host.present(messageComponent, { message: message, title: title }, dialog => {})
        }
        function onConfirmActionRequested(requestId, body, title, actionTitle, notCancel,
                                          cancelTitle) {
            host.present(actionComponent,
                         { body: body, title: title, actionTitle: actionTitle, notCancel: notCancel,
                           cancelTitle: cancelTitle },
                         dialog => Dialogs.answer(requestId, dialog.confirmed))
        }
        function onConfirmInputRequested(requestId, options) {
            host.present(inputComponent, options, dialog => Dialogs.answer(requestId, dialog.answer))
        }
        function onDoneSnackBarRequested(text) {
            bar.show(text, "✓")
        }
        function onHintSnackBarRequested(text) {
            bar.show(text, "ⓘ")
        }
        function onProcessingRequested(message) {
            processing.message = message
            processing.open()
        }
        function onProcessingHidden() {
            processing.close()
        }
        function onTapShieldRequested() {
            shield.open()
        }
    }

    Component {
        id: messageComponent
        MessageDialog {}
    }
    Component {
        id: actionComponent
        ConfirmActionDialog {}
    }
    Component {
        id: inputComponent
        ConfirmInputDialog {}
    }

    ProcessingDialog {
        id: processing
    }
    DoneSnackBar {
        id: bar
        duration: host.snackBarDuration
    }
    TapShield {
        id: shield
        objectName: "tapShield"
    }
}
