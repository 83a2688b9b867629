import QtQuick

// A rectangle with only some corners rounded, drawn as one rounded rectangle (two when two
// opposite corners are rounded) reaching past its clipped edges wherever a corner is square:
// fewer drawn pieces than squaring corners off with patches, which a list of them pays each frame.
Item {
    id: root

    property color color: "white"
    property real radius: 0
    property bool roundTopLeft: false
    property bool roundTopRight: false
    property bool roundBottomLeft: false
    property bool roundBottomRight: false
    // Opposite corners rounded: a top and a bottom half, each with its own two corners.
    readonly property bool halves: (roundTopLeft && roundBottomRight)
                                   || (roundTopRight && roundBottomLeft)

    component Piece: Item {
        id: piece

        property bool topLeft
        property bool topRight
        property bool bottomLeft
        property bool bottomRight

        width: root.width
        clip: true

        Rectangle {
            readonly property real reachLeft: piece.topLeft || piece.bottomLeft ? 0 : root.radius
            readonly property real reachRight: piece.topRight || piece.bottomRight ? 0 : root.radius
            readonly property real reachTop: piece.topLeft || piece.topRight ? 0 : root.radius
            readonly property real reachBottom: piece.bottomLeft || piece.bottomRight ? 0 : root.radius

            x: -reachLeft
            y: -reachTop
            width: piece.width + reachLeft + reachRight
            height: piece.height + reachTop + reachBottom
            radius: root.radius
            color: root.color
        }
    }

    Piece {
        height: root.halves ? root.height / 2 : root.height
        topLeft: root.roundTopLeft
        topRight: root.roundTopRight
        bottomLeft: !root.halves && root.roundBottomLeft
        bottomRight: !root.halves && root.roundBottomRight
    }
    Piece {
        visible: root.halves
        y: root.height / 2
        height: root.height - y
        bottomLeft: root.roundBottomLeft
        bottomRight: root.roundBottomRight
    }
}
