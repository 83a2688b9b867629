import QtQuick

// An indeterminate circular progress ring.
Item {
    id: ring

    property color color: "white"
    property real strokeWidth: 4

    Canvas {
        id: canvas
        anchors.fill: parent
        onWidthChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.strokeStyle = ring.color
            ctx.lineWidth = ring.strokeWidth
            ctx.lineCap = "round"
            ctx.beginPath()
            const r = (Math.min(width, height) - ring.strokeWidth) / 2
            ctx.arc(width / 2, height / 2, r, 0, Math.PI * 1.5)
            ctx.stroke()
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1200
            loops: Animation.Infinite
            running: ring.visible
        }
    }
    onColorChanged: canvas.requestPaint()
}
