import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// An outlined form field. problem is the owner's error text for the field's text, "" when it is
// fine; it shows once the user has typed, or when validate() checks on demand (a form's submit).
// inputFilter takes a QML validator or a RegularExpressionValidator that restricts typing.
ColumnLayout {
    id: root

    property string label
    property string hint
    property alias text: field.text
    property alias inputMethodHints: field.inputMethodHints
    property alias inputFilter: field.validator
    property alias echoMode: field.echoMode
    property int enterKeyType: Qt.EnterKeyDefault
    property string problem
    property bool touched: false
    readonly property string errorText: touched ? problem : ""

    signal edited(string text)
    signal accepted()

    function validate() {
        touched = true
        return errorText.length === 0
    }

    spacing: 4

    Label {
        text: root.label
        visible: text.length > 0
        color: CustomStyle.tcHintText
        font.pixelSize: StyleConfig.textSize
    }
    TextField {
        id: field
        Layout.fillWidth: true
        placeholderText: root.hint
        font.pixelSize: StyleConfig.textSize
        EnterKey.type: root.enterKeyType
        Accessible.name: root.label.length > 0 ? root.label : root.hint
        onTextEdited: {
            root.touched = true
            root.edited(text)
        }
        onAccepted: root.accepted()
        background: Rectangle {
            implicitHeight: StyleConfig.touchSize
            radius: StyleConfig.radiusLarge
            border.width: field.activeFocus ? 2 : 1
            border.color: field.activeFocus ? CustomStyle.bcTextInput
                                            : Qt.rgba(CustomStyle.bcTextInput.r, CustomStyle.bcTextInput.g,
                                                      CustomStyle.bcTextInput.b, 0.5)
        }
    }
    Label {
        objectName: "errorLabel"
        Layout.fillWidth: true
        text: root.errorText
        visible: text.length > 0
        color: CustomStyle.redColor
        font.pixelSize: StyleConfig.textSize
        wrapMode: Text.Wrap
    }
}
