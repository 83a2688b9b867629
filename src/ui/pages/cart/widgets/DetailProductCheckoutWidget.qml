import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Zadirav

// The request history of one dish of the selected order, newest first. A tap outside or the
// close button closes it; it destroys itself once closed.
Popup {
    id: popup

    property alias productId: history.productId
    readonly property alias history: history

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: parent ? parent.width / 2 : 400
    height: parent ? Math.min(implicitHeight, parent.height * 0.95) : implicitHeight
    modal: true
    padding: 16
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    onClosed: destroy()

    background: Rectangle {
        radius: StyleConfig.radiusLarge
        color: "white"
    }

    RequestHistoryModel {
        id: history
    }
    OrderSendingsViewModel {
        id: sendingsModel
        productId: history.productId
    }

    contentItem: ColumnLayout {
        spacing: StyleConfig.spacing
        Accessible.role: Accessible.Dialog
        Accessible.name: StringConfig.requestHistory

        RowLayout {
            Layout.fillWidth: true
            Label {
                Layout.fillWidth: true
                text: StringConfig.requestHistory
                color: CustomStyle.mainColor
                font.pixelSize: StyleConfig.sp(16)
                font.weight: Font.Medium
            }
            RoundButton {
                objectName: "closeButton"
                text: "✕"
                implicitWidth: StyleConfig.touchSize
                implicitHeight: StyleConfig.touchSize
                Accessible.name: StringConfig.close
                onClicked: popup.close()
            }
        }
        UnprintedTicketsWidget {
            objectName: "unprintedTickets"
            Layout.fillWidth: true
            sendings: sendingsModel
        }
        Label {
            objectName: "historyEmpty"
            visible: history.empty
            text: StringConfig.noRequests
            font.pixelSize: StyleConfig.textSize
        }
        ListView {
            objectName: "historyList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            implicitHeight: contentHeight
            visible: !history.empty
            clip: true
            spacing: 8
            model: history
            delegate: ProductHistoryCardWidget {
                width: ListView.view.width
            }
        }
    }
}
