import QtQuick
import Zadirav

// The list's placeholder: a title plate and twelve dish boxes, two per row.
Item {
    id: root

    clip: true

    ContainerBoxWidget {
        x: 0
        y: 12
        width: 220
        height: 52
    }
    Grid {
        x: 12
        y: 76
        columns: 2
        spacing: 12
        Repeater {
            model: 12
            ContainerBoxWidget {
                width: (root.width - 36) / 2
                height: width / 2.2
                radius: 12
            }
        }
    }
}
