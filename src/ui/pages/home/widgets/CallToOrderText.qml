pragma ComponentBehavior: Bound

import QtQuick
import Zadirav

// "Hãy Gọi Món" with its colours running along the letters: one letter per 200 ms, a second's
// pause, five times over.
Row {
    id: root

    readonly property string text: "Hãy Gọi Món"
    readonly property var colors: CustomStyle.tcAnimationText
    property int step: 0
    property alias running: cycle.running

    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Repeater {
        model: root.text.length
        delegate: Text {
            required property int index
            text: root.text.charAt(index)
            color: root.colors.length > 0
                   ? root.colors[((root.step - index) % root.colors.length + root.colors.length)
                                 % root.colors.length]
                   : "white"
            font.pixelSize: StyleConfig.textSize
            font.bold: true
        }
    }

    SequentialAnimation {
        id: cycle
        loops: 5
        running: root.visible
        NumberAnimation {
            target: root
            property: "step"
            from: 0
            to: root.text.length
            duration: root.text.length * 200
        }
        PauseAnimation {
            duration: 1000
        }
    }
}
