import QtQuick
import Zadirav

// One row of a section's grid: up to two dish boxes (MenuGeometry.columns), each of
// MenuGeometry.boxRatio width to height. The two boxes stay when the list reuses the row for
// other dishes.
Item {
    id: root

    required property var dishes
    readonly property real padding: MenuGeometry.padding
    readonly property real boxWidth: (width - padding * (MenuGeometry.columns + 1)) / MenuGeometry.columns

    ProductBoxWidget {
        x: root.padding
        y: root.padding / 2
        width: root.boxWidth
        height: width / MenuGeometry.boxRatio
        visible: root.dishes.length > 0
        dish: root.dishes.length > 0 ? root.dishes[0] : ({ id: -1, name: "", image: "", priceText: "" })
    }
    ProductBoxWidget {
        x: root.padding * 2 + root.boxWidth
        y: root.padding / 2
        width: root.boxWidth
        height: width / MenuGeometry.boxRatio
        visible: root.dishes.length > 1
        dish: root.dishes.length > 1 ? root.dishes[1] : ({ id: -1, name: "", image: "", priceText: "" })
    }
}
