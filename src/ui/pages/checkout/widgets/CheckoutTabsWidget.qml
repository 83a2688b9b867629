import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// "Hoá đơn" and "Ưu đãi": switched by their tabs only, never by swiping.
Item {
    id: root

    required property CheckoutViewModel checkout

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TabBar {
            objectName: "checkoutTabs"
            Layout.fillWidth: true
            currentIndex: root.checkout.tabIndex
            onCurrentIndexChanged: root.checkout.tabIndex = currentIndex
            background: Item {}

            TabCustomWidget {
                objectName: "invoiceTab"
                text: "Hoá đơn"
            }
            TabCustomWidget {
                objectName: "offersTab"
                text: "Ưu đãi"
            }
        }
        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: root.checkout.tabIndex

            TabOrderPayment {
                checkout: root.checkout
            }
            TabCustomerPayment {
                checkout: root.checkout
            }
        }
    }
}
