pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// The bill's panel: the title with the "Huỷ món" box, the lines (pull at either edge to
// reload) and, in cancellation mode, "Xác nhận huỷ món" with the reason dialog.
Item {
    id: root

    required property CheckoutViewModel checkout
    // The reason dialog while it is open.
    property var reasonDialog: null

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: StyleConfig.spacing
        spacing: StyleConfig.spacing

        RowLayout {
            Layout.fillWidth: true
            Label {
                objectName: "billTitle"
                Layout.fillWidth: true
                text: "Sản phẩm đã gọi (" + root.checkout.lineCount + ")"
                font.pixelSize: StyleConfig.sp(16)
                font.bold: true
                elide: Text.ElideRight
            }
            CheckBox {
                objectName: "cancelModeBox"
                Layout.preferredWidth: 180
                Layout.preferredHeight: StyleConfig.touchSize
                text: StringConfig.cancelDish
                font.pixelSize: StyleConfig.textSize
                checked: root.checkout.isCancelDish
                onToggled: {
                    root.checkout.changeCancelDish()
                    checked = Qt.binding(() => root.checkout.isCancelDish)
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            RefreshDataWidget {
                anchors.fill: parent
                flickable: list
                onRefresh: root.checkout.refresh()
            }
            RefreshDataWidget {
                anchors.fill: parent
                edge: Qt.BottomEdge
                flickable: list
                onRefresh: root.checkout.refresh()
            }
            ListView {
                id: list
                objectName: "billList"
                anchors.fill: parent
                clip: true
                spacing: 8
                model: root.checkout.lines
                delegate: ProductCheckoutLineWidget {
                    id: billLine
                    required property int index
                    width: ListView.view.width
                    cancelMode: root.checkout.isCancelDish
                    showTotal: true
                    onRemoveRequested: root.checkout.removeDish(billLine.index)
                }
            }
        }

        Item {
            Layout.fillWidth: true
            visible: root.checkout.isCancelDish
            implicitHeight: confirmButton.implicitHeight
            ButtonMainWidget {
                id: confirmButton
                objectName: "confirmCancelButton"
                anchors.horizontalCenter: parent.horizontalCenter
                widthFactor: 0.45
                text: "Xác nhận huỷ món"
                // Nothing to cancel until a dish is marked.
                enabled: root.checkout.markedDishes.length > 0
                onClicked: {
                    root.reasonDialog = cancelDialog.createObject(root,
                        { dishes: root.checkout.markedDishes })
                    root.reasonDialog.open()
                }
            }
        }
    }

    Component {
        id: cancelDialog
        PaymentCancelDialog {
            onConfirmed: reason => root.checkout.cancelDishes(reason)
        }
    }
}
