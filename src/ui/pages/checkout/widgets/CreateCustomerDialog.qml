import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// A new loyalty customer for the phone the search did not find. Stays open until the server
// has created the customer (then it is looked up under the phone it was created with, which
// the waiter may have corrected here) or "Huỷ".
AppDialog {
    id: dialog

    required property CheckoutViewModel checkout
    // The phone typed at the search.
    required property string phone
    property bool busy: false

    title: StringConfig.createCustomer
    onClosed: destroy()
    // It keeps its size when the keyboard opens.
    height: parent ? Math.min(implicitHeight, parent.height - 48) : implicitHeight

    DateText2Formatter {
        id: dateMask
    }
    TextFieldSimpleWidget {
        id: phoneField
        objectName: "phoneField"
        Layout.fillWidth: true
        label: "Số điện thoại"
        text: dialog.phone
        inputMethodHints: Qt.ImhDigitsOnly
    }
    TextFieldSimpleWidget {
        id: familyField
        objectName: "familyNameField"
        Layout.fillWidth: true
        label: "Họ"
    }
    TextFieldSimpleWidget {
        id: givenField
        objectName: "givenNameField"
        Layout.fillWidth: true
        label: "Tên"
    }
    TextFieldSimpleWidget {
        id: birthdayField
        objectName: "birthdayField"
        Layout.fillWidth: true
        label: "Sinh nhật"
        hint: "dd/MM/yyyy"
        inputMethodHints: Qt.ImhDigitsOnly
        property string previous: ""
        problem: birthdayField.text.length > 0 ? dateMask.check(birthdayField.text) : ""
        onEdited: text => {
            const edit = dateMask.format(previous, text, text.length)
            if (edit.text !== text)
                birthdayField.text = edit.text
            previous = edit.text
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
            enabled: !dialog.busy
            onClicked: {
                dialog.busy = true
                dialog.checkout.createCustomer(phoneField.text, familyField.text, givenField.text,
                                               birthdayField.text).then(created => {
                    dialog.busy = false
                    if (!created)
                        return
                    const checkout = dialog.checkout
                    const phone = phoneField.text
                    dialog.close()
                    checkout.findCreatedCustomer(phone)
                })
            }
        }
    }
}
