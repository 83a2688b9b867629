pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// "Thanh toán" confirmed with the guest's rating: stars lit by tapping or dragging, the rating
// tick boxes and an opinion. "Xác nhận" closes it and pays; "Huỷ" only closes it.
AppDialog {
    id: dialog

    required property CheckoutViewModel checkout
    // A script array: the QML tools know no members of a QStringList.
    readonly property var ticked: checkout.commentTicked

    title: "Xác nhận thanh toán"
    width: parent ? parent.width * 0.48 : 520
    onClosed: destroy()

    // What is paid, and for which table, before anything is sent.
    Label {
        objectName: "amountDue"
        Layout.fillWidth: true
        text: "Bàn " + dialog.checkout.tableName + " · Tiền thanh toán: "
              + AppConfig.currencyFormat(dialog.checkout.totalPayment)
        font.pixelSize: StyleConfig.sp(16)
        font.bold: true
        wrapMode: Text.Wrap
    }
    Label {
        Layout.fillWidth: true
        text: "Đánh giá của khách hàng"
        color: CustomStyle.mainColor
        font.bold: true
        font.pixelSize: StyleConfig.sp(15)
        wrapMode: Text.Wrap
    }

    Item {
        id: stars
        objectName: "stars"
        implicitWidth: starWidth * 5
        implicitHeight: StyleConfig.touchSize
        Accessible.role: Accessible.Slider
        Accessible.name: dialog.checkout.commentStar + " sao"

        readonly property real starWidth: StyleConfig.touchSize

        function lightTo(x) {
            const count = Math.max(1, Math.min(5, Math.ceil(x / starWidth)))
            if (count !== dialog.checkout.commentStar)
                dialog.checkout.changeCommentStar(count)
        }

        Row {
            Repeater {
                model: 5
                Label {
                    required property int index
                    width: stars.starWidth
                    height: stars.implicitHeight
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: index < dialog.checkout.commentStar ? "★" : "☆"
                    color: CustomStyle.mainColor
                    font.pixelSize: 34
                    Accessible.role: Accessible.Button
                    Accessible.name: (index + 1) + " sao"
                    Accessible.onPressAction: stars.lightTo((index + 1) * stars.starWidth)
                }
            }
        }

        MouseArea {
            anchors.fill: parent
            preventStealing: true
            onPressed: mouse => stars.lightTo(mouse.x)
            onPositionChanged: mouse => stars.lightTo(mouse.x)
        }
    }

    GridLayout {
        id: boxes
        objectName: "ratingBoxes"
        Layout.fillWidth: true
        columns: 2
        columnSpacing: 0
        rowSpacing: 0

        Repeater {
            model: AppConfig.ratingComments
            CheckBox {
                required property string modelData
                objectName: "ratingBox"
                // Two equal columns; each cell is 100 wide to 18 high, never under a finger.
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.preferredHeight: Math.max(width * 18 / 100, StyleConfig.touchSize)
                text: modelData
                font.pixelSize: StyleConfig.textSize
                palette.highlight: CustomStyle.secondColor
                palette.base: "white"
                checked: dialog.ticked.indexOf(modelData) >= 0
                onToggled: {
                    dialog.checkout.changeCommentCheckbox(modelData)
                    checked = Qt.binding(() => dialog.ticked.indexOf(modelData) >= 0)
                }
            }
        }
    }

    TextFieldSimpleWidget {
        objectName: "opinionField"
        Layout.fillWidth: true
        label: "Ý kiến khách hàng"
        onEdited: text => dialog.checkout.changeCommentIdea(text)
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
                const checkout = dialog.checkout
                dialog.close()
                checkout.pay()
            }
        }
    }
}
