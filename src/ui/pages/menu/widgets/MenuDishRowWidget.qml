import QtQuick
import Zadirav

// One row of a section's grid: up to two dish boxes, width to height 2.2 each.
Item {
    id: root

    required property var dishes
    property real padding: 12

    Repeater {
        model: root.dishes
        ProductBoxWidget {
            required property var modelData
            required property int index
            dish: modelData
            width: (root.width - root.padding * 3) / 2
            height: width / 2.2
            x: root.padding + index * (width + root.padding)
            y: root.padding / 2
        }
    }
}
