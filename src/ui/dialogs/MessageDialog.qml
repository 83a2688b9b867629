import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

AppDialog {
    id: dialog

    property alias message: body.text

    title: StringConfig.notification

    Label {
        id: body
        Layout.fillWidth: true
        font.pixelSize: StyleConfig.textSize
        wrapMode: Text.Wrap
    }

    footer: DialogButtonRow {
        ButtonSimpleWidget {
            objectName: "confirmButton"
            text: StringConfig.confirm
            onClicked: dialog.close()
        }
    }
}
