import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// Asks for one text. answer stays undefined unless the action button closes the dialog; then
// it is the typed text as it stands (the service trims it).
AppDialog {
    id: dialog

    property string hint
    property string actionTitle
    property string labelInput
    property string message
    property bool numberKeyboard: false
    property int maxLineInput: 0 // 0: unlimited
    property bool obscureText: false
    // What the input starts with (a refused text given back), and why it was refused.
    property string text
    property string error
    // More Qt.InputMethodHints (a code: Qt.ImhNoAutoUppercase | Qt.ImhLatinOnly).
    property int inputHints: Qt.ImhNone
    property var answer: undefined

    readonly property bool singleLine: obscureText || maxLineInput === 1
    readonly property Item input: singleLine ? field : area
    readonly property int keyboardHints: (numberKeyboard ? Qt.ImhDigitsOnly : Qt.ImhNone)
                                         | (obscureText ? Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                                                          | Qt.ImhNoAutoUppercase : Qt.ImhNone)
                                         | inputHints

    // The action button, Enter and the on-screen keyboard's Done on a one-line input.
    function confirm() {
        answer = singleLine ? field.text : area.text
        close()
    }

    onOpened: input.forceActiveFocus()

    Label {
        Layout.fillWidth: true
        text: dialog.message
        visible: text.length > 0
        font.pixelSize: StyleConfig.textSize
        wrapMode: Text.Wrap
    }
    Label {
        text: dialog.labelInput
        visible: text.length > 0
        color: CustomStyle.tcHintText
        font.pixelSize: StyleConfig.textSize
    }
    TextField {
        id: field
        objectName: "inputField"
        Layout.fillWidth: true
        visible: dialog.singleLine
        placeholderText: dialog.hint
        text: dialog.text
        font.pixelSize: StyleConfig.textSize
        echoMode: dialog.obscureText ? TextInput.Password : TextInput.Normal
        passwordCharacter: "•"
        inputMethodHints: dialog.keyboardHints
        EnterKey.type: Qt.EnterKeyDone
        onAccepted: dialog.confirm()
        FieldName.text: dialog.labelInput.length > 0 ? dialog.labelInput : dialog.hint
        background: InputFrame { focused: field.activeFocus }
    }
    ScrollView {
        id: areaScroll
        Layout.fillWidth: true
        // Grows with the text up to maxLineInput lines, then scrolls.
        Layout.preferredHeight: dialog.maxLineInput > 0
                                ? Math.min(area.implicitHeight,
                                           dialog.maxLineInput * area.font.pixelSize * 1.4
                                           + area.topPadding + area.bottomPadding)
                                : area.implicitHeight
        visible: !dialog.singleLine

        TextArea {
            id: area
            objectName: "inputArea"
            placeholderText: dialog.hint
            text: dialog.text
            font.pixelSize: StyleConfig.textSize
            wrapMode: TextEdit.Wrap
            inputMethodHints: dialog.keyboardHints | Qt.ImhMultiLine
            Accessible.name: dialog.labelInput.length > 0 ? dialog.labelInput : dialog.hint
            background: InputFrame { focused: area.activeFocus }
        }
    }

    Label {
        objectName: "inputError"
        Layout.fillWidth: true
        text: dialog.error
        visible: text.length > 0
        color: CustomStyle.redColor
        font.pixelSize: StyleConfig.textSize
        wrapMode: Text.Wrap
    }

    footer: DialogButtonRow {
        ButtonCancelWidget {
            objectName: "cancelButton"
            onClicked: dialog.close()
        }
        ButtonSimpleWidget {
            objectName: "actionButton"
            text: dialog.actionTitle
            backgroundColor: CustomStyle.bgButtonMain
            onClicked: dialog.confirm()
        }
    }
}
