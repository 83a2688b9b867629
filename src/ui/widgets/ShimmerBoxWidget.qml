import QtQuick

// A loading placeholder box across the available width with a light band sweeping left to
// right once per 1500 ms.
Item {
    id: root

    property real progress

    implicitHeight: 36
    width: parent ? parent.width : implicitWidth
    clip: true

    // Three widths wide, so the band in its middle enters from the left and leaves on the right.
    Rectangle {
        x: -2 * root.width * (1 - root.progress)
        width: 3 * root.width
        height: root.height
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: "#FFDCDADA" }
            GradientStop { position: 0.4; color: "#FFDCDADA" }
            GradientStop { position: 0.5; color: "#00DCDADA" }
            GradientStop { position: 0.6; color: "#FFDCDADA" }
            GradientStop { position: 1.0; color: "#FFDCDADA" }
        }
    }

    NumberAnimation on progress {
        from: 0
        to: 1
        duration: 1500
        loops: Animation.Infinite
        running: root.visible
    }
}
