import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// The quantity row of a dish box: delete (last portion) or minus, the count, and plus. The
// plus button is only its tap area: the box's backdrop draws its circle and glyph.
Item {
    id: root

    required property int productId
    readonly property alias plusButton: plus
    readonly property int count: ProductBoxViewModel.counts[String(productId)] || 0

    implicitHeight: 47

    BusyIndicator {
        anchors.centerIn: parent
        width: 32
        height: 32
        visible: ProductBoxViewModel.cartStatus === AsyncValue.Loading
        running: visible
    }
    Label {
        anchors.centerIn: parent
        visible: ProductBoxViewModel.cartStatus === AsyncValue.Error
        text: "Error"
    }
    RowLayout {
        anchors.fill: parent
        visible: ProductBoxViewModel.cartStatus === AsyncValue.Data
        spacing: 0

        ButtonCirMenuWidget {
            objectName: "minusButton"
            visible: root.count !== 0
            iconText: root.count < 2 ? "🗑" : "−"
            name: root.count < 2 ? StringConfig.remove : StringConfig.decrease
            backgroundColor: root.count < 2 ? CustomStyle.redColor : CustomStyle.bgButtonSquare
            onClicked: ProductBoxViewModel.remove(root.productId)
        }
        Item { Layout.fillWidth: true; visible: root.count !== 0 }
        Label {
            objectName: "countLabel"
            visible: root.count !== 0
            text: root.count
            font.pixelSize: StyleConfig.sp(15)
            font.weight: Font.Medium
            color: CustomStyle.tcProductNumberSelect
        }
        Item { Layout.fillWidth: true }
        AbstractButton {
            id: plus
            objectName: "plusButton"
            implicitWidth: 47
            implicitHeight: 47
            Accessible.role: Accessible.Button
            Accessible.name: StringConfig.add
            onClicked: ProductBoxViewModel.add(root.productId)
        }
    }
}
