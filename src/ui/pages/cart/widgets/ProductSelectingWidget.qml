pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// The tab of collected dishes, under the dishes still waiting for the server's answer.
Item {
    id: root

    required property CartViewModel cart
    required property OrderSendingsViewModel sendings

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: StyleConfig.spacing
        spacing: StyleConfig.spacing

        WaitingSendingsWidget {
            objectName: "waitingSendings"
            Layout.fillWidth: true
            sendings: root.sendings
            cart: root.cart
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            EmptyWidget {
                objectName: "collectedEmpty"
                anchors.fill: parent
                visible: root.cart.collectedEmpty
            }
            ListView {
                objectName: "collectedList"
                anchors.fill: parent
                visible: !root.cart.collectedEmpty
                clip: true
                spacing: StyleConfig.spacing
                model: root.cart.collectedLines
                delegate: ProductSelectingLineWidget {
                    width: ListView.view.width
                    cart: root.cart
                }
            }
        }
    }
}
