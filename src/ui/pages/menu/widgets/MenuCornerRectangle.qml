import QtQuick

// A rectangle with only some corners rounded: a rounded rectangle whose other corners are
// squared off by patches of the same colour.
Rectangle {
    id: root

    property bool roundTopLeft: false
    property bool roundTopRight: false
    property bool roundBottomLeft: false
    property bool roundBottomRight: false

    Rectangle {
        visible: !root.roundTopLeft
        color: root.color
        width: root.radius
        height: root.radius
    }
    Rectangle {
        visible: !root.roundTopRight
        color: root.color
        x: root.width - width
        width: root.radius
        height: root.radius
    }
    Rectangle {
        visible: !root.roundBottomLeft
        color: root.color
        y: root.height - height
        width: root.radius
        height: root.radius
    }
    Rectangle {
        visible: !root.roundBottomRight
        color: root.color
        x: root.width - width
        y: root.height - height
        width: root.radius
        height: root.radius
    }
}
