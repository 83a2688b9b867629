import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// "Ưu đãi": the customer with the policies and points, the coupons held, and "Áp dụng" fixed
// at the bottom.
Item {
    id: root

    required property CheckoutViewModel checkout

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Flickable {
            id: scroll
            objectName: "offersScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentHeight: column.implicitHeight + 2 * StyleConfig.spacing
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: column
                x: StyleConfig.spacing
                y: StyleConfig.spacing
                width: scroll.width - 2 * StyleConfig.spacing
                spacing: StyleConfig.spacing

                SectionTitleWidget {
                    Layout.fillWidth: true
                    text: "Chính sách khách hàng"
                    iconText: "⚲"
                    actionName: StringConfig.findCustomer
                    onActionClicked: root.checkout.searchCustomer()
                }
                Label {
                    objectName: "noCustomer"
                    visible: !root.checkout.hasCustomer
                    text: StringConfig.noInformation
                    font.pixelSize: StyleConfig.textSize
                }
                CustomerInfoWidget {
                    Layout.fillWidth: true
                    visible: root.checkout.hasCustomer
                    checkout: root.checkout
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 1
                    color: StyleConfig.divider
                }
                SectionTitleWidget {
                    Layout.fillWidth: true
                    text: StringConfig.couponCode
                    iconText: "✂"
                    actionName: StringConfig.couponCode
                    onActionClicked: root.checkout.addCoupon()
                }
                Label {
                    objectName: "noCoupon"
                    Layout.fillWidth: true
                    visible: root.checkout.coupons.length === 0
                    text: "Không có mã giảm giá được áp dụng"
                    font.pixelSize: StyleConfig.textSize
                    wrapMode: Text.Wrap
                }
                CouponInfoWidget {
                    Layout.fillWidth: true
                    visible: root.checkout.coupons.length > 0
                    checkout: root.checkout
                }
                // What the last "Áp dụng" granted, each as the server named it (the points it
                // spent, a coupon capped at its line).
                Rectangle {
                    Layout.fillWidth: true
                    visible: granted.visible
                    implicitHeight: 1
                    color: StyleConfig.divider
                }
                Label {
                    Layout.fillWidth: true
                    visible: granted.visible
                    text: "Giảm giá đã áp dụng"
                    font.pixelSize: StyleConfig.sp(15)
                    font.bold: true
                }
                PolicyDetailWidget {
                    id: granted
                    objectName: "offersGrantedDiscounts"
                    Layout.fillWidth: true
                    visible: root.checkout.grantedDiscounts.length > 0
                    entries: root.checkout.grantedDiscounts
                }
            }
            KeyboardReveal {
                flickable: scroll
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.margins: StyleConfig.spacing
            implicitHeight: applyButton.implicitHeight
            ButtonMainWidget {
                id: applyButton
                objectName: "applyButton"
                anchors.horizontalCenter: parent.horizontalCenter
                widthFactor: 0.5
                text: StringConfig.apply
                onClicked: root.checkout.applyDiscounts()
            }
        }
    }
}
