import QtQuick
import Zadirav

// One row of a section's grid: up to two dish boxes, width to height 2.2 each. The two boxes
// stay when the list reuses the row for other dishes.
Item {
    id: root

    required property var dishes
    property real padding: 12
    readonly property real boxWidth: (width - padding * 3) / 2

    ProductBoxWidget {
        x: root.padding
        y: root.padding / 2
        width: root.boxWidth
        height: width / 2.2
        visible: root.dishes.length > 0
        dish: root.dishes.length > 0 ? root.dishes[0] : ({ id: -1, name: "", image: "", priceText: "" })
    }
    ProductBoxWidget {
        x: root.padding * 2 + root.boxWidth
        y: root.padding / 2
        width: root.boxWidth
        height: width / 2.2
        visible: root.dishes.length > 1
        dish: root.dishes.length > 1 ? root.dishes[1] : ({ id: -1, name: "", image: "", priceText: "" })
    }
}
