import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// One bill line: the dish and its unit price, the portions ordered (on the bill with the line's
// total, so the guest can follow it) and, in cancellation mode,
// the portions marked for cancellation with a button to mark one more. A tap shows the dish's
// request history.
Rectangle {
    id: root

    // The line as the bill gives it: id, name, unitPrice, quantity, quantityCancel, totalOrdered.
    required property var line
    property bool cancelMode: false
    property bool showTotal: false
    // One more portion of the line is marked for cancellation.
    signal removeRequested(var line)

    readonly property int quantity: line ? line.quantity : 0
    readonly property int quantityCancel: line ? line.quantityCancel : 0

    function showHistory() {
        const history = historyComponent.createObject(root, { productId: root.line.id })
        history.open()
        return history
    }

    implicitHeight: row.implicitHeight + 24
    radius: StyleConfig.radiusLarge
    color: StyleConfig.bgCard
    Accessible.role: Accessible.Button
    Accessible.name: line ? line.name : ""
    Accessible.onPressAction: showHistory()

    MouseArea {
        anchors.fill: parent
        onClicked: root.showHistory()
    }
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        spacing: StyleConfig.spacing

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Label {
                objectName: "lineName"
                Layout.fillWidth: true
                text: root.line ? root.line.name : ""
                font.pixelSize: StyleConfig.sp(16)
                font.weight: Font.Medium
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
            }
            Label {
                objectName: "linePrice"
                text: BillLineText.unitPriceText(root.line ? root.line.unitPrice : "")
                color: "#D32F2F"
                font.pixelSize: StyleConfig.sp(15)
            }
        }
        ColumnLayout {
            spacing: 4
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: 8
                Label {
                    objectName: "lineQuantity"
                    text: BillLineText.quantityText(root.quantity)
                    color: CustomStyle.secondColor
                    font.pixelSize: StyleConfig.textSize
                }
                ButtonSimpleWidget {
                    objectName: "cancelOneButton"
                    visible: root.cancelMode && BillLineText.canCancelMore(root.quantity, root.quantityCancel)
                    text: "−"
                    implicitWidth: StyleConfig.touchSize
                    leftPadding: 0
                    rightPadding: 0
                    backgroundColor: CustomStyle.bgButtonSquare
                    Accessible.name: StringConfig.decrease
                    onClicked: root.removeRequested(root.line)
                }
            }
            Label {
                objectName: "lineTotal"
                Layout.alignment: Qt.AlignRight
                visible: root.showTotal
                text: AppConfig.currencyFormat(root.line ? root.line.totalOrdered : 0)
                font.pixelSize: StyleConfig.textSize
                font.bold: true
            }
            Label {
                objectName: "lineCancel"
                Layout.alignment: Qt.AlignRight
                visible: root.cancelMode
                text: BillLineText.cancelText(root.quantityCancel)
                color: CustomStyle.redColor
                font.pixelSize: StyleConfig.textSize
            }
        }
    }

    Component {
        id: historyComponent
        DetailProductCheckoutWidget {}
    }
}
