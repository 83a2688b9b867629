pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Zadirav

// "Hoá đơn": the bill total, the granted discount and the amount to pay, centred in the free
// space, and "Thanh toán" below them, which asks for the guest's rating and then pays (a
// payment cut off earlier, or choices not yet applied, are dealt with first).
Item {
    id: root
    objectName: "orderPaymentTab"

    required property CheckoutViewModel checkout
    // The rating dialog while it is open.
    property T.Popup ratingDialog: null

    function openPayment() {
        root.checkout.startPayment().then(rate => {
            if (!rate || root.ratingDialog)
                return
            root.checkout.resetComment()
            root.ratingDialog = ratingComponent.createObject(root, { checkout: root.checkout })
            root.ratingDialog.open()
        })
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: StyleConfig.spacing
        spacing: StyleConfig.spacing

        Item { Layout.fillHeight: true }
        LinePaymentResultWidget {
            objectName: "totalOrderLine"
            Layout.fillWidth: true
            title: StringConfig.invoiceTotal
            amount: root.checkout.totalOrder
            amountColor: "black"
        }
        LinePaymentResultWidget {
            objectName: "totalDiscountLine"
            Layout.fillWidth: true
            title: "Giảm giá"
            amount: root.checkout.totalDiscount
            amountColor: CustomStyle.tcPriceDiscount
            isDiscount: true
        }
        // Each discount as the server granted it, as the printed bill lists it.
        PolicyDetailWidget {
            objectName: "grantedDiscounts"
            Layout.fillWidth: true
            visible: root.checkout.grantedDiscounts.length > 0
            entries: root.checkout.grantedDiscounts
        }
        LinePaymentResultWidget {
            objectName: "totalPaymentLine"
            Layout.fillWidth: true
            title: "Tiền thanh toán"
            amount: root.checkout.totalPayment
        }
        Item { Layout.fillHeight: true }
        ButtonMainWidget {
            objectName: "paymentButton"
            Layout.alignment: Qt.AlignHCenter
            widthFactor: 0.5
            text: StringConfig.payment
            onClicked: root.openPayment()
        }
    }

    Component {
        id: ratingComponent
        PaymentRatingDialog {
            onClosed: root.ratingDialog = null
        }
    }
}
