pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// The customer attached to the bill: the card with the red clear button, the points, and one
// row per policy offered (tap to choose it, tap the chosen one to drop it).
ColumnLayout {
    id: root

    required property CheckoutViewModel checkout
    readonly property var customer: checkout.customer

    spacing: StyleConfig.spacing

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: card.implicitHeight + 2 * StyleConfig.spacing
        radius: StyleConfig.radiusLarge
        color: "#F5F5F5"

        RowLayout {
            id: card
            anchors.fill: parent
            anchors.margins: StyleConfig.spacing
            spacing: StyleConfig.spacing

            Label {
                Layout.alignment: Qt.AlignTop
                text: "☺"
                font.pixelSize: 26
                color: CustomStyle.mainColor
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Label {
                    objectName: "customerName"
                    Layout.fillWidth: true
                    text: root.customer.name || ""
                    color: CustomStyle.mainColor
                    font.pixelSize: StyleConfig.sp(15)
                    font.weight: Font.Medium
                    elide: Text.ElideRight
                }
                CustomerInfoLine {
                    objectName: "customerBirthday"
                    icon: "☀"
                    text: root.customer.birthdayText || ""
                }
                CustomerInfoLine {
                    objectName: "customerPhone"
                    icon: "✆"
                    text: root.customer.phoneNumber || ""
                }
                CustomerInfoLine {
                    objectName: "customerLevel"
                    icon: "★"
                    text: root.customer.levelText || ""
                }
            }
            ButtonSimpleWidget {
                objectName: "resetCustomerButton"
                Layout.alignment: Qt.AlignTop
                implicitWidth: StyleConfig.touchSize
                leftPadding: 0
                rightPadding: 0
                text: "✕"
                backgroundColor: CustomStyle.redColor
                Accessible.name: "Xoá bỏ khách hàng"
                onClicked: root.checkout.resetCustomer()
            }
        }
    }

    CustomerPointsWidget {
        Layout.fillWidth: true
        checkout: root.checkout
    }

    Repeater {
        model: root.checkout.policies
        delegate: ColumnLayout {
            id: policy
            required property var modelData
            required property int index
            Layout.fillWidth: true
            spacing: 0

            RadioButton {
                objectName: "policyRow"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.max(implicitHeight, StyleConfig.touchSize)
                LayoutMirroring.enabled: true
                text: policy.modelData.name + " "
                font.pixelSize: StyleConfig.textSize
                font.weight: Font.Medium
                checked: policy.modelData.marked
                palette.text: CustomStyle.bgCheckbox
                onClicked: {
                    root.checkout.togglePolicy(policy.index)
                    checked = Qt.binding(() => policy.modelData.marked)
                }
            }
            PolicyDetailWidget {
                Layout.fillWidth: true
                entries: policy.modelData.entries
            }
        }
    }
}
