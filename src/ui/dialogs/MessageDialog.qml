import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

AppDialog {
    id: dialog

    property alias message: body.text

    title: "Thông báo"

    Label {
        id: body
        Layout.fillWidth: true
        font.pixelSize: StyleConfig.textSize
        wrapMode: Text.Wrap
    }

    footer: DialogButtonRow {
        ButtonSimpleWidget {
            objectName: "confirmButton"
            text: "Xác nhận"
            onClicked: dialog.close()
        }
    }
}
