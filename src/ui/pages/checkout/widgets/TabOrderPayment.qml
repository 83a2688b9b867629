import QtQuick
import QtQuick.Layouts
import Zadirav

// "Hoá đơn": the bill total, the granted discount and the amount to pay, centred in the free
// space. The payment's button goes below them.
Item {
    id: root

    required property CheckoutViewModel checkout

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: StyleConfig.spacing
        spacing: StyleConfig.spacing

        Item { Layout.fillHeight: true }
        LinePaymentResultWidget {
            objectName: "totalOrderLine"
            Layout.fillWidth: true
            title: "Tổng hoá đơn"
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
        LinePaymentResultWidget {
            objectName: "totalPaymentLine"
            Layout.fillWidth: true
            title: "Tiền thanh toán"
            amount: root.checkout.totalPayment
        }
        Item { Layout.fillHeight: true }
    }
}
