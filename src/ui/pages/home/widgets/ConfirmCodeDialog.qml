import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// Guards staff actions with an access code that the server checks. action runs once the
// code is accepted, after the dialog has closed.
AppDialog {
    id: dialog

    property var action: null
    readonly property alias form: codeForm

    title: StringConfig.authCode
    // While the code is checked the processing view stands in for the whole dialog.
    opacity: codeForm.busy ? 0 : 1

    onOpened: field.forceActiveFocus()

    ConfirmCodeViewModel {
        id: codeForm
        // Each attempt leaves the field empty, as a rebuilt dialog is.
        onBusyChanged: {
            field.clear()
            if (busy)
                busyView.open()
            else
                busyView.close()
        }
        onAccepted: {
            const action = dialog.action
            dialog.close()
            if (typeof action === "function")
                action()
        }
    }
    TextField {
        id: field
        objectName: "codeField"
        Layout.fillWidth: true
        placeholderText: StringConfig.enterAuthCode
        font.pixelSize: StyleConfig.textSize
        echoMode: TextInput.Password
        passwordCharacter: "•"
        inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
        FieldName.text: StringConfig.enterAuthCode
        EnterKey.type: Qt.EnterKeyDone
        background: InputFrame { focused: field.activeFocus }
        onAccepted: codeForm.confirm(text)
    }

    footer: DialogButtonRow {
        ButtonCancelWidget {
            objectName: "cancelButton"
            onClicked: dialog.close()
        }
        ButtonSimpleWidget {
            objectName: "confirmButton"
            text: StringConfig.confirm
            onClicked: codeForm.confirm(field.text)
        }
    }

    ProcessingDialog {
        id: busyView
        objectName: "codeBusyView"
        message: StringConfig.processing
    }
}
