import QtQuick
import QtQuick.Layouts
import Zadirav

// The footer: the waiter on the left half; the selected order and the cart on the right half;
// above them, while the server cannot be reached, a band that says so.
Rectangle {
    id: root

    // The cart piece was tapped with an order selected.
    signal cartRequested()

    implicitHeight: pieces.height + (offline.visible ? offline.height : 0)
    color: CustomStyle.bgFooter

    ServerOfflineWidget {
        id: offline
        objectName: "serverOffline"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: implicitHeight
    }
    RowLayout {
        id: pieces
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 80
        spacing: 0

        InfoWaiterWidget {
            objectName: "waiterPiece"
            Layout.fillHeight: true
            Layout.preferredWidth: root.width / 2
        }
        Rectangle {
            objectName: "orderSide"
            Layout.fillHeight: true
            Layout.fillWidth: true
            color: CustomStyle.bgFooterOrder

            RowLayout {
                anchors.fill: parent
                spacing: 0
                OrderInfoWidget {
                    objectName: "orderPiece"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                }
                Rectangle {
                    Layout.fillHeight: true
                    Layout.topMargin: 20
                    Layout.bottomMargin: 20
                    implicitWidth: 1
                    color: "white"
                }
                CartInfoWidget {
                    objectName: "cartPiece"
                    onCartRequested: root.cartRequested()
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                }
            }
        }
    }
}
