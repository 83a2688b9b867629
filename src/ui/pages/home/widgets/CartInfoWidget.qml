import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// The footer's cart: the number of dishes collected for the selected order, and what they
// come to with what is already ordered; below, apart, the dishes waiting for the server's
// answer. While the ordered amount is read again its last value stays, marked by "↻".
// cartRequested asks to open the cart.
Item {
    id: root

    readonly property alias cartInfo: info

    signal cartRequested()

    function activate() {
        if (info.canOpenCart())
            root.cartRequested()
    }

    implicitWidth: row.implicitWidth + 24
    implicitHeight: 56
    Accessible.role: Accessible.Button
    Accessible.name: StringConfig.cart
    Accessible.description: info.waitingText.length > 0
                            ? info.amountText + ", " + info.waitingText : info.amountText
    Accessible.onPressAction: activate()

    CartInfoViewModel {
        id: info
    }
    RowLayout {
        id: row
        // Below "Hãy Gọi Món" while it shows, so the text never covers the badge.
        readonly property real badgeRise: 6
        readonly property real freeAbove: callToOrder.visible ? callToOrder.y + callToOrder.height + 2 : 0
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.max((parent.height - height) / 2, freeAbove + badgeRise)
        spacing: 12

        Item {
            implicitWidth: 40
            implicitHeight: 40
            Label {
                anchors.centerIn: parent
                text: "🛍"
                color: "white"
                font.pixelSize: StyleConfig.sp(24)
            }
            Rectangle {
                objectName: "badge"
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.topMargin: -row.badgeRise
                anchors.rightMargin: -row.badgeRise
                width: Math.max(20, badgeText.implicitWidth + 8)
                height: 20
                radius: 10
                color: CustomStyle.redColor
                Text {
                    id: badgeText
                    objectName: "badgeText"
                    anchors.centerIn: parent
                    text: info.badgeCount
                    color: "white"
                    font.pixelSize: info.badgeCount < 10 ? 13 : 11
                }
            }
        }
        ColumnLayout {
            spacing: 0
            RowLayout {
                spacing: 4
                Label {
                    objectName: "amountLabel"
                    text: info.amountText
                    color: "white"
                    font.pixelSize: StyleConfig.textSize
                    font.bold: true
                }
                Label {
                    objectName: "refreshingMark"
                    text: "↻"
                    color: "white"
                    font.pixelSize: StyleConfig.sp(13)
                    // Kept in the row, so the amount does not move when it shows.
                    opacity: info.refreshing ? 0.8 : 0
                }
            }
            Label {
                objectName: "waitingLabel"
                visible: text.length > 0
                text: info.waitingText
                color: "#FFE082"
                font.pixelSize: StyleConfig.sp(12)
                font.weight: Font.Medium
            }
        }
    }
    CallToOrderText {
        id: callToOrder
        objectName: "callToOrder"
        anchors.top: parent.top
        anchors.topMargin: 4
        anchors.horizontalCenter: parent.horizontalCenter
        visible: info.callToOrder
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.activate()
    }
}
