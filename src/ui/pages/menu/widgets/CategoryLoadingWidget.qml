import QtQuick
import Zadirav

// The rail's placeholder: a 160 block, a 56 block, four bars, another 56 block, eight bars.
Column {
    spacing: 8
    clip: true

    ContainerBoxWidget { width: parent.width; height: 160 }
    ContainerBoxWidget { width: parent.width; height: 56 }
    Repeater {
        model: 4
        ContainerBoxWidget { x: 12; width: 96; height: 36; radius: 8 }
    }
    ContainerBoxWidget { width: parent.width; height: 56 }
    Repeater {
        model: 8
        ContainerBoxWidget { x: 28; width: 50; height: 36; radius: 8 }
    }
}
