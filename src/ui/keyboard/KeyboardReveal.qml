import QtQuick
import Zadirav

// Keeps the field being typed into in a Flickable in view, with alsoShow (the button that
// confirms it) when there is room for both: when the field takes the focus and whenever the
// Flickable shrinks for the on-screen keyboard. Place it inside the Flickable.
Item {
    id: reveal

    required property Flickable flickable
    property Item alsoShow: null
    readonly property Item field: Window.activeFocusItem

    function within(item, ancestor) {
        for (let i = item; i; i = i.parent) {
            if (i === ancestor)
                return true
        }
        return false
    }

    function show() {
        const content = flickable.contentItem
        const f = field
        if (!f || f.cursorRectangle === undefined || !within(f, content))
            return
        const margin = 8
        const top = f.mapToItem(content, 0, 0).y - margin
        let bottom = f.mapToItem(content, 0, f.height).y + margin
        if (alsoShow && alsoShow.visible)
            bottom = Math.max(bottom, alsoShow.mapToItem(content, 0, alsoShow.height).y + margin)
        let y = flickable.contentY
        if (bottom > y + flickable.height)
            y = bottom - flickable.height
        if (top < y)
            y = top // the field first, when both do not fit
        flickable.contentY = Math.max(0, Math.min(y, flickable.contentHeight - flickable.height))
    }

    onFieldChanged: Qt.callLater(show)

    Connections {
        target: reveal.flickable
        function onHeightChanged() {
            Qt.callLater(reveal.show)
        }
    }
}
