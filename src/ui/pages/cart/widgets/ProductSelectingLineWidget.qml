import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// One collected dish: picture, name and unit price, and the "+", count and "−"/delete column.
// A tap on the card shows the dish's detail.
Rectangle {
    id: line

    required property CartViewModel cart
    required property int index
    required property int productId
    required property string name
    required property string unitPriceText
    required property string image
    required property int numberSelecting

    function showDetail() {
        (detailComponent.createObject(line, { productId: line.productId }) as DetailProductWidget).open()
    }

    height: 180
    radius: StyleConfig.radiusLarge
    color: StyleConfig.bgCard
    Accessible.role: Accessible.Button
    Accessible.name: name
    Accessible.onPressAction: showDetail()

    MouseArea {
        anchors.fill: parent
        onClicked: line.showDetail()
    }
    RowLayout {
        anchors.fill: parent
        spacing: StyleConfig.spacing

        ImageWidget {
            objectName: "linePicture"
            Layout.fillHeight: true
            Layout.preferredWidth: (line.Window.width > 0 ? line.Window.width : 800) * 0.2
            source: line.image
            decodeWidth: 320
            radius: StyleConfig.radiusLarge
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 8
            Label {
                objectName: "lineName"
                Layout.fillWidth: true
                text: line.name
                font.pixelSize: StyleConfig.sp(16)
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
            }
            Label {
                objectName: "unitPrice"
                text: line.unitPriceText
                color: CustomStyle.tcPriceOrder
                font.pixelSize: StyleConfig.textSize
            }
        }
        ColumnLayout {
            Layout.rightMargin: StyleConfig.spacing
            Layout.alignment: Qt.AlignVCenter
            spacing: 8
            SquareButton {
                objectName: "addButton"
                text: "+"
                accessibleName: StringConfig.add
                onClicked: line.cart.addProduct(line.index)
            }
            Label {
                objectName: "count"
                Layout.alignment: Qt.AlignHCenter
                text: line.numberSelecting
                font.pixelSize: StyleConfig.sp(16)
                font.bold: true
            }
            SquareButton {
                objectName: "minusButton"
                text: line.numberSelecting === 1 ? "🗑" : "−"
                accessibleName: line.numberSelecting === 1 ? StringConfig.remove : StringConfig.decrease
                fill: line.numberSelecting === 1 ? CustomStyle.redColor : CustomStyle.bgButtonSquare
                onClicked: line.numberSelecting === 1 ? line.cart.deleteProduct(line.index)
                                                      : line.cart.removeProduct(line.index)
            }
        }
    }

    component SquareButton: Button {
        id: button
        property string accessibleName
        property color fill: CustomStyle.bgButtonSquare
        implicitWidth: StyleConfig.touchSize
        implicitHeight: StyleConfig.touchSize
        Accessible.name: accessibleName
        font.pixelSize: StyleConfig.sp(18)
        contentItem: Text {
            text: button.text
            font: button.font
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: StyleConfig.radiusSmall
            color: button.fill
            opacity: button.down ? 0.8 : 1
        }
    }

    Component {
        id: detailComponent
        DetailProductWidget {}
    }
}
