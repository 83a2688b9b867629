import QtQuick
import Zadirav

// The list's placeholder: a title plate and twelve dish boxes, two per row.
Item {
    id: root

    clip: true

    ContainerBoxWidget {
        x: 0
        y: MenuGeometry.titleGap
        width: 220
        height: MenuGeometry.titlePlateHeight
    }
    Grid {
        x: MenuGeometry.padding
        y: MenuGeometry.titleGap + MenuGeometry.titlePlateHeight + MenuGeometry.padding
        columns: MenuGeometry.columns
        spacing: MenuGeometry.padding
        Repeater {
            model: 12
            ContainerBoxWidget {
                width: (root.width - MenuGeometry.padding * (MenuGeometry.columns + 1)) / MenuGeometry.columns
                height: width / MenuGeometry.boxRatio
                radius: 12
            }
        }
    }
}
