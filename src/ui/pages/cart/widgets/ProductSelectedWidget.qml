import QtQuick
import QtQuick.Controls.Basic
import Zadirav

// The tab of ordered dishes: the tickets still to print, then the order's bill lines,
// refreshed by pulling down.
Item {
    id: root

    required property OrderedLinesModel lines
    required property OrderSendingsViewModel sendings
    readonly property AsyncValue source: HomeProviders.productCheckout

    UnprintedTicketsWidget {
        id: tickets
        objectName: "unprintedTickets"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: visible ? StyleConfig.spacing : 0
        height: visible ? implicitHeight : 0
        sendings: root.sendings
    }
    Item {
        id: linesArea
        anchors.top: tickets.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        AppLoadingSimpleWidget {
            objectName: "orderedLoading"
            anchors.fill: parent
            visible: root.source.loading
            text: "Đang tải dữ liệu"
        }
        AppErrorWidget {
            objectName: "orderedError"
            anchors.fill: parent
            visible: root.source.hasError
            onRetry: root.source.refresh()
        }
        EmptyWidget {
            objectName: "orderedEmpty"
            anchors.fill: parent
            visible: root.source.hasData && list.count === 0
        }
        RefreshDataWidget {
            anchors.fill: parent
            visible: root.source.hasData
            flickable: list
            onRefresh: root.source.refresh()

            ListView {
                id: list
                objectName: "orderedList"
                anchors.fill: parent
                anchors.margins: StyleConfig.spacing
                clip: true
                spacing: 8
                model: root.lines
                delegate: ProductCheckoutLineWidget {
                    width: ListView.view.width
                }
            }
        }
    }
}
