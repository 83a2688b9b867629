import QtQuick
import Zadirav

// Pull-to-refresh around the Flickable or ListView placed inside it (set flickable to it).
// Pulling past threshold at edge (Qt.TopEdge or Qt.BottomEdge) and letting go emits refresh().
Item {
    id: root

    property Flickable flickable
    property int edge: Qt.TopEdge
    property real threshold: 80

    readonly property real pull: !flickable ? 0
                                 : edge === Qt.BottomEdge ? Math.max(0, flickable.verticalOvershoot)
                                                          : Math.max(0, -flickable.verticalOvershoot)

    signal refresh()

    Connections {
        target: root.flickable
        function onDragEnded() {
            if (root.pull >= root.threshold)
                root.refresh()
        }
    }

    Text {
        objectName: "refreshIcon"
        z: 1
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.edge === Qt.BottomEdge ? parent.height - height - Math.min(root.pull, root.threshold) / 2
                                       : Math.min(root.pull, root.threshold) / 2
        visible: root.pull > 0
        opacity: Math.min(1, root.pull / root.threshold)
        rotation: 360 * Math.min(1, root.pull / root.threshold)
        text: "⟳"
        font.pixelSize: 32
        color: CustomStyle.mainColor
    }
}
