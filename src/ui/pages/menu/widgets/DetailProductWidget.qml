import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Zadirav

// The dish detail: picture, name and price, the description (HTML) or the combo parts, and the
// dish's requests on the selected order. A tap outside or the close button closes it; it
// destroys itself once closed.
Popup {
    id: popup

    property alias productId: detail.productId
    readonly property real screenWidth: parent ? parent.width : 800

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: parent ? parent.width / 2 : 400
    height: parent ? parent.height * 0.95 : 600
    modal: true
    padding: 0
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    onClosed: destroy()

    background: Rectangle {
        radius: 12
        color: "white"
    }

    ProductDetail {
        id: detail
    }
    RequestHistoryModel {
        id: history
        productId: detail.productId
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: column
            width: parent.width
            spacing: 8

            ImageWidget {
                Layout.fillWidth: true
                Layout.preferredHeight: popup.screenWidth * 0.3
                source: detail.image
                fillMode: Image.PreserveAspectFit
                radius: 12
                decodeWidth: 600
                decodeHeight: 500
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Label {
                    objectName: "detailName"
                    Layout.fillWidth: true
                    text: detail.name
                    font.pixelSize: StyleConfig.sp(16)
                    font.weight: Font.DemiBold
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Label {
                    objectName: "detailPrice"
                    text: detail.priceText
                    font.italic: true
                    font.weight: Font.DemiBold
                    font.pixelSize: StyleConfig.sp(15)
                    color: CustomStyle.redColor
                }
            }
            Label {
                Layout.leftMargin: 16
                text: "Chi tiết"
                color: CustomStyle.mainColor
                font.weight: Font.Medium
            }
            Repeater {
                objectName: "comboParts"
                model: detail.isCombo ? detail.comboParts : null
                delegate: RowLayout {
                    required property string name
                    required property string image
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    Label {
                        Layout.fillWidth: true
                        text: name
                        wrapMode: Text.Wrap
                    }
                    ImageWidget {
                        Layout.preferredWidth: 100
                        Layout.preferredHeight: 50
                        source: image
                        decodeWidth: 600
                        decodeHeight: 500
                        Accessible.role: Accessible.Button
                        Accessible.name: name
                        Accessible.onPressAction: viewer.createObject(popup, { source: image }).open()
                        MouseArea {
                            anchors.fill: parent
                            onClicked: viewer.createObject(popup, { source: image }).open()
                        }
                    }
                }
            }
            Text {
                objectName: "detailDescription"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                visible: !detail.isCombo
                text: detail.descriptionHtml
                textFormat: Text.RichText
                wrapMode: Text.Wrap
                font.pixelSize: StyleConfig.textSize
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: 8
                implicitHeight: 1
                color: "#E0E0E0"
            }
            Label {
                Layout.leftMargin: 16
                text: StringConfig.requestHistory
                color: CustomStyle.mainColor
                font.weight: Font.Medium
            }
            Label {
                objectName: "historyEmpty"
                Layout.leftMargin: 16
                visible: HomeProviders.orderTimeForProduct(detail.productId).hasData && history.empty
                text: StringConfig.noRequests
            }
            Repeater {
                objectName: "historyCards"
                model: history
                delegate: ProductHistoryCardWidget {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                }
            }
            Item { implicitHeight: 16 }
        }
    }

    ButtonCirMenuWidget {
        objectName: "closeButton"
        anchors.top: parent.top
        anchors.right: parent.right
        iconText: "✕"
        name: StringConfig.close
        backgroundColor: Qt.rgba(0, 0, 0, 0.54)
        onClicked: popup.close()
    }

    Component {
        id: viewer
        ViewImageWidget {}
    }
}
