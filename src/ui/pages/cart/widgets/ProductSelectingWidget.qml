import QtQuick
import QtQuick.Controls.Basic
import Zadirav

// The tab of collected dishes.
Item {
    id: root

    required property CartViewModel cart

    EmptyWidget {
        objectName: "collectedEmpty"
        anchors.fill: parent
        visible: root.cart.collectedEmpty
    }
    ListView {
        objectName: "collectedList"
        anchors.fill: parent
        anchors.margins: StyleConfig.spacing
        visible: !root.cart.collectedEmpty
        clip: true
        spacing: StyleConfig.spacing
        model: root.cart.collectedLines
        delegate: ProductSelectingLineWidget {
            width: ListView.view.width
            cart: root.cart
        }
    }
}
