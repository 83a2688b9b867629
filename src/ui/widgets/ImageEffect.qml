import QtQuick

// The layer effect of an image: a tint colour and rounded corners, from a shader compiled
// at build time (no shader compiler at run time). The software renderer draws no shaders, so
// users enable the layer only where GraphicsInfo.api is not Software: there the plain image
// shows instead of nothing.
ShaderEffect {
    // The colour that replaces the image's own; transparent keeps them.
    property color tint: "transparent"
    property real radius: 0
    readonly property size size: Qt.size(width, height)

    fragmentShader: Qt.resolvedUrl("image_effect.frag.qsb")
}
