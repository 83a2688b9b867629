pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// Picks the order being served, and opens, moves or cancels table orders.
// closeRequested asks the order-option dialog to close.
Item {
    id: root

    readonly property AsyncValue orders: HomeProviders.orders
    readonly property var orderList: orders.hasData && orders.data ? orders.data : []

    signal closeRequested()

    function openAndThenClose(component) {
        const dialog = component.createObject(root)
        dialog.closed.connect(() => {
            dialog.destroy()
            root.closeRequested()
        })
        dialog.open()
        return dialog
    }
    function showCreateNewOrderDialog() {
        return openAndThenClose(createComponent)
    }
    function showUpdateOrderDialog() {
        return openAndThenClose(updateComponent)
    }

    implicitWidth: 420
    implicitHeight: orders.hasData ? content.implicitHeight : 120

    Component.onCompleted: orders.refresh()

    BusyIndicator {
        anchors.centerIn: parent
        width: 32
        height: 32
        visible: root.orders.loading
        running: visible
    }
    AppErrorSimpleWidget {
        objectName: "ordersError"
        anchors.centerIn: parent
        visible: root.orders.hasError
        message: StringConfig.cannotLoadTables
        onRetry: root.orders.refresh()
    }
    ColumnLayout {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        visible: root.orders.hasData
        spacing: StyleConfig.spacing

        Label {
            text: "Chuyển đơn: "
            color: CustomStyle.secondColor
            font.pixelSize: StyleConfig.textSize
        }
        ComboBox {
            id: orderBox
            objectName: "orderBox"
            Layout.fillWidth: true
            implicitHeight: StyleConfig.touchSize
            model: root.orderList
            textRole: "name"
            valueRole: "id"
            // A script array: the QML tools know no members of a QVariantList.
            readonly property var waitingIds: HomeViewModel.waitingOrderIds
            // An order with a sending or cancellation waiting for the server says so.
            function entryText(index) {
                const waiting = waitingIds.includes(valueAt(index))
                return waiting ? textAt(index) + " · " + HomeViewModel.waitingMark() : textAt(index)
            }
            // The selected order's entry; -1 when none is selected or it is not listed.
            readonly property int selectedIndex: count >= 0 && HomeViewModel.hasOrderSelect
                                                 ? indexOfValue(HomeViewModel.orderSelectId) : -1
            displayText: selectedIndex < 0 ? (count === 0 ? "Chưa có đơn bàn nào" : "Chọn đơn bàn")
                                           : entryText(selectedIndex)
            font.pixelSize: StyleConfig.textSize
            Accessible.name: "Chuyển đơn"
            onActivated: index => HomeViewModel.selectOrder(valueAt(index))
            // The control picks the first entry of a new list by itself; the selection decides.
            Binding on currentIndex {
                value: orderBox.selectedIndex
            }
            background: Rectangle {
                radius: StyleConfig.radiusSmall
                border.width: 1
                border.color: "#9E9E9E"
            }
            delegate: ItemDelegate {
                required property int index
                objectName: "orderEntry"
                width: orderBox.width
                implicitHeight: StyleConfig.touchSize
                text: orderBox.entryText(index)
                font.pixelSize: StyleConfig.textSize
                highlighted: orderBox.highlightedIndex === index
            }
        }
        ButtonSimpleWidget {
            objectName: "createButton"
            Layout.fillWidth: true
            text: "Tạo đơn bàn mới"
            backgroundColor: CustomStyle.secondColor
            onClicked: root.showCreateNewOrderDialog()
        }
        ButtonSimpleWidget {
            objectName: "updateButton"
            Layout.fillWidth: true
            text: "Cập nhật đơn bàn hiện tại"
            backgroundColor: CustomStyle.secondColor
            onClicked: {
                if (TableOrderViewModel.canUpdateOrder())
                    root.showUpdateOrderDialog()
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: StyleConfig.divider
        }
        ButtonSimpleWidget {
            objectName: "cancelOrderButton"
            Layout.fillWidth: true
            text: "Huỷ đơn bàn hiện tại"
            backgroundColor: CustomStyle.redColor
            onClicked: TableOrderViewModel.cancelOrder().then(done => {
                if (done)
                    root.closeRequested()
            })
        }
    }

    Component {
        id: createComponent
        CreateNewOrderDialog {}
    }
    Component {
        id: updateComponent
        UpdateOrderDialog {}
    }
}
