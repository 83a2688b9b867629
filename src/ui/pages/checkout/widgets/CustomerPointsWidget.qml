import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// The customer's loyalty points, what they are worth (help icon) and, when there are any, the
// stepper and number field choosing how many to spend.
ColumnLayout {
    id: root

    required property CheckoutViewModel checkout
    // A script object: the QML tools know no members of a QVariantMap.
    readonly property var customer: checkout.customer
    readonly property int points: customer.point || 0

    spacing: 4

    RowLayout {
        Layout.fillWidth: true
        Label {
            Layout.fillWidth: true
            text: "Điểm tích luỹ"
            font.pixelSize: StyleConfig.textSize
            font.weight: Font.Medium
        }
        Label {
            objectName: "pointsText"
            text: root.points + " Điểm"
            font.pixelSize: StyleConfig.textSize
            font.bold: true
        }
        RoundButton {
            id: help
            objectName: "pointsHelp"
            readonly property alias tip: tip
            implicitWidth: StyleConfig.touchSize
            implicitHeight: StyleConfig.touchSize
            flat: true
            text: "?"
            font.pixelSize: 20
            palette.buttonText: CustomStyle.secondColor
            Accessible.name: "Ứng với số tiền"
            onClicked: tip.visible = !tip.visible
            ToolTip {
                id: tip
                text: root.customer.pointsValueText || ""
                timeout: 3000
            }
        }
    }

    RowLayout {
        objectName: "pointStepper"
        Layout.fillWidth: true
        visible: root.points > 0
        spacing: 8

        Label {
            objectName: "pointUseLabel"
            Layout.fillWidth: true
            text: root.checkout.pointUseLabel
            font.pixelSize: StyleConfig.textSize
            wrapMode: Text.Wrap
        }
        ButtonSimpleWidget {
            objectName: "pointMinus"
            implicitWidth: StyleConfig.touchSize
            leftPadding: 0
            rightPadding: 0
            text: "−"
            autoRepeat: true
            enabled: root.checkout.pointUse > 0
            backgroundColor: CustomStyle.bgButtonSquare
            Accessible.name: StringConfig.decrease
            onClicked: root.checkout.changePointUse(root.checkout.pointUse - 1)
        }
        // The points can also be typed; the holder keeps them within what the customer has.
        TextField {
            id: pointField
            objectName: "pointUseField"
            implicitWidth: 96
            implicitHeight: StyleConfig.touchSize
            horizontalAlignment: TextInput.AlignHCenter
            font.pixelSize: StyleConfig.textSize
            font.bold: true
            inputMethodHints: Qt.ImhDigitsOnly
            validator: IntValidator { bottom: 0 }
            text: root.checkout.pointUse
            Accessible.name: "Số điểm sử dụng"
            EnterKey.type: Qt.EnterKeyDone
            onTextEdited: root.checkout.changePointUse(text.length > 0 ? parseInt(text) : 0)
            // Enter and the keyboard's "Xong" end the typing (and hide the keyboard).
            onAccepted: focus = false
            // Shows the held number again once the waiter is done (a number above the points).
            onEditingFinished: text = Qt.binding(() => root.checkout.pointUse)
            onActiveFocusChanged: if (!activeFocus) text = Qt.binding(() => root.checkout.pointUse)
        }
        ButtonSimpleWidget {
            objectName: "pointPlus"
            implicitWidth: StyleConfig.touchSize
            leftPadding: 0
            rightPadding: 0
            text: "+"
            autoRepeat: true
            enabled: root.checkout.pointUse < root.points
            backgroundColor: CustomStyle.bgButtonSquare
            Accessible.name: StringConfig.add
            onClicked: root.checkout.changePointUse(root.checkout.pointUse + 1)
        }
    }
}
