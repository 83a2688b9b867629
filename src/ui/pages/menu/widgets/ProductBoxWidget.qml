import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// A dish box: picture on the left three fifths; name, price, the portions already on the bill
// and the quantity row on the right. A tap opens the dish detail. The box, the name's plate and
// the plus button's circle and glyph are drawn by the backdrop, as one image shared by the boxes
// that look alike; the items below only place them.
DishBoxBackdrop {
    id: root

    // id, name, image and priceText of the dish.
    required property var dish
    readonly property string orderedText: ProductBoxViewModel.orderedTexts[String(dish.id)] || ""

    objectName: "dishBox"
    radius: 12
    color: CustomStyle.bgBoxProduct
    plateRect: Qt.rect(side.x + plate.x, side.y + plate.y, plate.width, plate.height)
    plateColor: CustomStyle.bgTitleProduct
    buttonShown: quantity.plusButton.visible
    buttonRect: Qt.rect(side.x + quantity.x + quantity.plusButton.x + 1,
                        side.y + quantity.y + quantity.plusButton.y + 1,
                        quantity.plusButton.width - 2, quantity.plusButton.height - 2)
    buttonColor: CustomStyle.bgButtonSquare
    buttonDown: quantity.plusButton.down
    buttonText: "+"
    buttonTextColor: "white"
    buttonFont.pixelSize: 26
    Accessible.role: Accessible.Button
    Accessible.name: dish.name || ""
    Accessible.onPressAction: root.showDetail()

    function showDetail() {
        detailComponent.createObject(root, { productId: root.dish.id }).open()
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.showDetail()
    }

    ImageWidget {
        id: picture
        x: 0
        y: 0
        width: parent.width * 3 / 5
        height: parent.height
        source: root.dish.image || ""
        radius: 12
        decodeWidth: 300
        decodeHeight: 200
    }

    ColumnLayout {
        id: side
        x: picture.width
        width: parent.width - picture.width
        height: parent.height
        spacing: 0

        Item {
            id: plate
            Layout.fillWidth: true
            implicitHeight: nameLabel.implicitHeight + 24
            Label {
                id: nameLabel
                anchors.fill: parent
                anchors.margins: 12
                text: root.dish.name || ""
                color: "white"
                font.pixelSize: StyleConfig.sp(15)
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Column {
                anchors.centerIn: parent
                Label {
                    objectName: "priceLabel"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.dish.priceText || ""
                    font.italic: true
                    font.weight: Font.DemiBold
                    font.pixelSize: StyleConfig.sp(15)
                    color: CustomStyle.tcPriceProduct
                }
                Label {
                    objectName: "orderedLabel"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: root.orderedText.length > 0
                    text: root.orderedText
                    font.italic: true
                    font.weight: Font.Black
                    color: CustomStyle.tcProductSelected
                }
            }
        }
        ControlProductWidget {
            id: quantity
            Layout.fillWidth: true
            Layout.leftMargin: StyleConfig.sp(6)
            Layout.rightMargin: StyleConfig.sp(6)
            Layout.bottomMargin: StyleConfig.sp(8)
            productId: root.dish.id
        }
    }

    Component {
        id: detailComponent
        DetailProductWidget {}
    }
}
