pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// The coupons held, the latest first. A coupon for dishes shows only the entries of dishes on
// the bill; all of them are in its applied-products dialog.
ColumnLayout {
    id: root

    required property CheckoutViewModel checkout

    spacing: StyleConfig.spacing

    Repeater {
        model: root.checkout.coupons
        delegate: ColumnLayout {
            id: coupon
            objectName: "couponLine"
            required property var modelData
            required property int index
            Layout.fillWidth: true
            spacing: 4

            Rectangle {
                Layout.fillWidth: true
                visible: coupon.index > 0
                implicitHeight: 1
                color: StyleConfig.divider
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                RoundButton {
                    objectName: "appliedProductsButton"
                    visible: coupon.modelData.perProduct
                    implicitWidth: StyleConfig.touchSize
                    implicitHeight: StyleConfig.touchSize
                    text: "☰"
                    palette.button: "#E0E0E0"
                    Accessible.name: StringConfig.appliedProducts
                    onClicked: listDialog.createObject(root, {
                        couponName: coupon.modelData.name,
                        entries: coupon.modelData.allEntries }).open()
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        objectName: "couponName"
                        Layout.fillWidth: true
                        text: coupon.modelData.name + " "
                        font.pixelSize: StyleConfig.textSize
                        font.weight: Font.Medium
                        elide: Text.ElideRight
                    }
                    Label {
                        objectName: "noDiscountedDish"
                        Layout.fillWidth: true
                        visible: coupon.modelData.entries.length === 0
                        text: "Không có sản phẩm đã gọi nào nằm trong danh sách được giảm giá"
                        font.pixelSize: StyleConfig.sp(13)
                        wrapMode: Text.Wrap
                    }
                }
                ButtonSimpleWidget {
                    objectName: "removeCouponButton"
                    implicitWidth: StyleConfig.touchSize
                    leftPadding: 0
                    rightPadding: 0
                    text: "🗑"
                    backgroundColor: CustomStyle.redColor
                    Accessible.name: StringConfig.removeCoupon
                    onClicked: root.checkout.removeCoupon(coupon.index)
                }
            }
            PolicyDetailWidget {
                objectName: "couponEntries"
                Layout.fillWidth: true
                entries: coupon.modelData.entries
            }
        }
    }

    Component {
        id: listDialog
        ListDiscountDialog {}
    }
}
