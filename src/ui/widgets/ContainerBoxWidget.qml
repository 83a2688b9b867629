import QtQuick

// Plain white box, the building block of loading skeletons: set width, height and radius.
Rectangle {
    color: "white"
}
