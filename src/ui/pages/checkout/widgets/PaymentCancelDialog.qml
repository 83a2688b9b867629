pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// Why the marked dishes are cancelled: the dishes it cancels, then one of the fixed reasons,
// the first chosen when it opens. "Xác nhận" closes it, then gives the reason; it destroys
// itself once closed.
AppDialog {
    id: dialog

    property string reason: AppConfig.cancelReasons[0]
    // "Phở bò × 2", one per marked line.
    property var dishes: []

    signal confirmed(string reason)

    title: "Lý do huỷ món"
    onClosed: destroy()

    Label {
        objectName: "cancelledDishes"
        Layout.fillWidth: true
        text: "Huỷ: " + dialog.dishes.join(", ")
        font.pixelSize: StyleConfig.textSize
        font.bold: true
        wrapMode: Text.Wrap
    }

    Repeater {
        model: AppConfig.cancelReasons
        delegate: RadioButton {
            required property string modelData
            Layout.fillWidth: true
            implicitHeight: StyleConfig.touchSize
            text: modelData
            font.pixelSize: StyleConfig.textSize
            checked: dialog.reason === modelData
            onClicked: dialog.reason = modelData
        }
    }

    footer: DialogButtonRow {
        ButtonCancelWidget {
            objectName: "cancelButton"
            onClicked: dialog.close()
        }
        ButtonSimpleWidget {
            objectName: "confirmButton"
            text: StringConfig.confirm
            onClicked: {
                const reason = dialog.reason
                dialog.close()
                dialog.confirmed(reason)
            }
        }
    }
}
