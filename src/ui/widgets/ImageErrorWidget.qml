import QtQuick

// Placeholder for an image that cannot be shown: a box with crossed lines.
Canvas {
    implicitWidth: 400
    implicitHeight: 400

    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()
    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        ctx.strokeStyle = "#455A64"
        ctx.lineWidth = 2
        ctx.strokeRect(1, 1, width - 2, height - 2)
        ctx.beginPath()
        ctx.moveTo(0, 0)
        ctx.lineTo(width, height)
        ctx.moveTo(width, 0)
        ctx.lineTo(0, height)
        ctx.stroke()
    }
}
