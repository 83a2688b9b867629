import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// Dishes in flight: sent or cancelled without the server's answer. They are not collected
// dishes any more (no editing, not in the collected total); "Gửi lại" sends the sending
// again under its key, so the kitchen never gets it twice. A cancellation the bill shows
// applied is settled by the bill read; one it shows not applied the waiter may drop.
Rectangle {
    id: root

    required property OrderSendingsViewModel sendings
    required property CartViewModel cart

    visible: root.sendings.waitingLines.length > 0
    implicitHeight: column.implicitHeight + 16
    radius: StyleConfig.radiusSmall
    color: "#E3F2FD"
    border.color: "#1565C0"

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 8
        spacing: 4

        RowLayout {
            Layout.fillWidth: true
            Label {
                objectName: "waitingTitle"
                Layout.fillWidth: true
                text: "Đang chờ máy chủ xác nhận"
                color: "#0D47A1"
                font.pixelSize: StyleConfig.textSize
                font.weight: Font.Medium
                wrapMode: Text.Wrap
            }
            ButtonSimpleWidget {
                objectName: "resendButton"
                visible: root.sendings.hasWaitingSending
                text: "Gửi lại"
                backgroundColor: "#1565C0"
                onClicked: root.cart.sendOrder()
            }
            ButtonSimpleWidget {
                objectName: "dropCancelButton"
                visible: root.sendings.cancelDroppable
                text: "Bỏ yêu cầu huỷ"
                backgroundColor: "#1565C0"
                onClicked: root.sendings.dropWaitingCancel()
            }
        }
        Label {
            objectName: "waitingAdvice"
            Layout.fillWidth: true
            text: !root.sendings.hasWaitingSending
                  ? (root.sendings.cancelDroppable
                     ? "Hoá đơn chưa cho thấy yêu cầu huỷ này: nếu không cần nữa, bấm \"Bỏ yêu cầu huỷ\"."
                     : "Chưa rõ máy chủ đã nhận yêu cầu huỷ chưa: xem lại hoá đơn trước khi huỷ tiếp.")
                  : root.sendings.serverHonoursKeys
                    ? "Chưa rõ máy chủ đã nhận các món này chưa. Bấm \"Gửi lại\": món không bị gọi trùng."
                    : "Chưa rõ máy chủ đã nhận các món này chưa. Bấm \"Gửi lại\": máy xem hoá đơn trước, chỉ gửi khi hoá đơn chưa có các món này."
            font.pixelSize: StyleConfig.sp(13)
            wrapMode: Text.Wrap
        }
        Repeater {
            model: root.sendings.waitingLines
            delegate: RowLayout {
                required property var modelData
                objectName: "waitingLine"
                Layout.fillWidth: true
                Label {
                    Layout.fillWidth: true
                    text: parent.modelData.name
                    font.pixelSize: StyleConfig.textSize
                    elide: Text.ElideRight
                }
                Label {
                    text: parent.modelData.quantity
                    font.pixelSize: StyleConfig.textSize
                    color: CustomStyle.secondColor
                }
            }
        }
    }
}
