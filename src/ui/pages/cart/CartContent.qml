import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// The cart's body: top bar, then the collected/ordered tabs on the left two thirds and the
// totals with "Gọi món" on the right third.
Item {
    id: root

    readonly property alias cart: cartModel
    readonly property AsyncValue selection: HomeProviders.productsSelectingByOrder

    signal closeRequested()

    CartViewModel {
        id: cartModel
    }
    OrderSendingsViewModel {
        id: sendingsModel
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: StyleConfig.spacing
            Label {
                Layout.fillWidth: true
                text: StringConfig.cart
                font.pixelSize: StyleConfig.sp(18)
                font.bold: true
            }
            RoundButton {
                objectName: "closeButton"
                text: "✕"
                implicitWidth: StyleConfig.touchSize
                implicitHeight: StyleConfig.touchSize
                Accessible.name: StringConfig.close
                onClicked: root.closeRequested()
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            AppLoadingSimpleWidget {
                objectName: "cartLoading"
                anchors.fill: parent
                visible: root.selection.loading
                text: "Đang tải dữ liệu đơn bàn..."
            }
            AppErrorWidget {
                objectName: "cartError"
                anchors.fill: parent
                visible: root.selection.hasError
                onRetry: root.selection.refresh()
            }
            EmptyWidget {
                objectName: "noOrder"
                anchors.fill: parent
                visible: root.selection.hasData && !cartModel.hasOrderSelect
                text: StringConfig.noTableOrderSelected
            }

            RowLayout {
                id: body
                objectName: "cartBody"
                anchors.fill: parent
                visible: root.selection.hasData && cartModel.hasOrderSelect
                spacing: 0

                ColumnLayout {
                    objectName: "collectionColumn"
                    Layout.fillHeight: true
                    // Shares of the row's width: layouts here have no stretch factors, and a
                    // layout in a layout fills by default.
                    Layout.preferredWidth: (body.width - divider.width) * 2 / 3
                    Layout.fillWidth: false
                    spacing: 0

                    TabBar {
                        id: tabs
                        objectName: "cartTabs"
                        Layout.fillWidth: true
                        currentIndex: cartModel.tabIndex
                        onCurrentIndexChanged: cartModel.tabIndex = currentIndex
                        background: Item {}

                        CartTabWidget {
                            objectName: "collectedTab"
                            text: cartModel.collectedTabTitle
                        }
                        CartTabWidget {
                            objectName: "orderedTab"
                            text: cartModel.orderedTabTitle
                        }
                    }
                    StackLayout {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        currentIndex: cartModel.tabIndex

                        ProductSelectingWidget {
                            cart: cartModel
                            sendings: sendingsModel
                        }
                        ProductSelectedWidget {
                            lines: cartModel.orderedLines
                            sendings: sendingsModel
                        }
                    }
                }

                Rectangle {
                    id: divider
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    color: StyleConfig.divider
                }

                ColumnLayout {
                    objectName: "summaryColumn"
                    Layout.fillHeight: true
                    Layout.fillWidth: true
                    Layout.margins: StyleConfig.spacing
                    spacing: StyleConfig.spacing

                    TitleLineWidget {
                        text: "Chi tiết hoá đơn"
                    }
                    CartResultLineWidget {
                        objectName: "collectedTotal"
                        Layout.fillWidth: true
                        title: "Tổng tiền đang chọn"
                        value: cartModel.collectedTotalText
                    }
                    CartResultLineWidget {
                        objectName: "orderedTotal"
                        Layout.fillWidth: true
                        title: "Tổng tiền đã gọi"
                        value: cartModel.orderedTotalText
                        valueColor: CustomStyle.tcPriceOrder
                    }
                    CartResultLineWidget {
                        objectName: "paymentTotal"
                        Layout.fillWidth: true
                        title: "Tổng tiền thanh toán"
                        value: cartModel.paymentTotalText
                    }
                    Item {
                        Layout.fillHeight: true
                    }
                    Item {
                        Layout.fillWidth: true
                        implicitHeight: orderButton.implicitHeight
                        ButtonMainWidget {
                            id: orderButton
                            objectName: "orderButton"
                            anchors.horizontalCenter: parent.horizontalCenter
                            widthFactor: 0.85
                            visible: cartModel.showOrderButton
                            text: StringConfig.sendOrder
                            onClicked: cartModel.sendOrder()
                        }
                    }
                }
            }
        }
    }
}
