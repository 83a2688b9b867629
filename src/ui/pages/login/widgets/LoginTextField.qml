import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// A login field: outlined, with its label and leading icon in the hint colour, an optional
// trailing button and the message under it.
ColumnLayout {
    id: root

    property string label
    property string iconText
    property string errorText
    property alias text: field.text
    property alias echoMode: field.echoMode
    property alias inputMethodHints: field.inputMethodHints
    property alias field: field
    property alias trailing: trailingSlot.data
    property int enterKeyType: Qt.EnterKeyDefault

    signal edited(string text)
    signal accepted()

    spacing: 4

    TextField {
        id: field

        Layout.fillWidth: true
        placeholderText: root.label
        font.pixelSize: StyleConfig.textSize
        leftPadding: 48
        rightPadding: trailingSlot.children.length > 0 ? 56 : 12
        EnterKey.type: root.enterKeyType
        FieldName.text: root.label
        onTextEdited: root.edited(text)
        onAccepted: root.accepted()
        background: Rectangle {
            implicitHeight: 56
            radius: StyleConfig.radiusLarge
            border.width: field.activeFocus ? 2 : 1
            border.color: field.activeFocus ? CustomStyle.bcTextInput
                                            : Qt.rgba(CustomStyle.bcTextInput.r, CustomStyle.bcTextInput.g,
                                                      CustomStyle.bcTextInput.b, 0.5)
        }

        Text {
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: root.iconText
            font.pixelSize: 26
            color: CustomStyle.tcHintText
        }
        Item {
            id: trailingSlot
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            width: childrenRect.width
            height: childrenRect.height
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
