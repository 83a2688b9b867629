import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// Closes with confirmed true only through the action button; cancel and the back key leave it
// false.
AppDialog {
    id: dialog

    property alias body: bodyLabel.text
    property string actionTitle: StringConfig.agree
    property bool notCancel: false
    property string cancelTitle: StringConfig.cancel
    property bool confirmed: false

    title: StringConfig.confirm

    Label {
        id: bodyLabel
        Layout.fillWidth: true
        font.pixelSize: StyleConfig.textSize
        wrapMode: Text.Wrap
    }

    footer: DialogButtonRow {
        ButtonCancelWidget {
            objectName: "cancelButton"
            text: dialog.cancelTitle
            visible: !dialog.notCancel
            onClicked: dialog.close()
        }
        ButtonSimpleWidget {
            objectName: "actionButton"
            text: dialog.actionTitle
            backgroundColor: CustomStyle.bgButtonMain
            onClicked: {
                dialog.confirmed = true
                dialog.close()
            }
        }
    }
}
