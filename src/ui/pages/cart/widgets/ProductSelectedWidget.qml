import QtQuick
import QtQuick.Controls.Basic
import Zadirav

// The tab of ordered dishes: the tickets still to print, then the order's bill lines,
// refreshed by pulling down. When the latest reading failed, the last lines read stay,
// marked with the time they were read.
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
            text: StringConfig.loading
        }
        AppErrorWidget {
            objectName: "orderedError"
            anchors.fill: parent
            visible: root.source.hasError
            onRetry: root.source.refresh()
        }
        Rectangle {
            id: notCurrent
            objectName: "orderedNotCurrent"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: StyleConfig.spacing
            height: visible ? notCurrentLabel.implicitHeight + 16 : 0
            visible: root.source.hasData && !BillLinesFreshness.current
            radius: 8
            color: "#FFF3E0"
            border.color: "#E65100"
            Accessible.role: Accessible.StaticText
            Accessible.name: notCurrentLabel.text

            Label {
                id: notCurrentLabel
                objectName: "orderedNotCurrentText"
                // Not filling the box: its height follows this text's, which would loop.
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                text: "⚠ " + BillLinesFreshness.notCurrentText
                color: "#BF360C"
                font.pixelSize: StyleConfig.textSize
                font.bold: true
                wrapMode: Text.Wrap
            }
        }
        EmptyWidget {
            objectName: "orderedEmpty"
            anchors.fill: parent
            anchors.topMargin: notCurrent.visible ? notCurrent.height + StyleConfig.spacing : 0
            visible: root.source.hasData && list.count === 0
        }
        RefreshDataWidget {
            anchors.fill: parent
            anchors.topMargin: notCurrent.visible ? notCurrent.height + StyleConfig.spacing : 0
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
