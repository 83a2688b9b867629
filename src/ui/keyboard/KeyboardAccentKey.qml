import QtQuick
import "key_names.js" as KeyNames

// One of the accented forms a long press on a vowel offers, drawn as the keyboard's style
// draws them, and a button named by what it types for screen readers (`â`, "Dấu hỏi").
Item {
    id: accent

    // The form offered (the list's `text`), in capitals while shift is on.
    required property string text
    // The keyboard's style: its sizes, font and colours.
    required property var style

    width: style.alternateKeysListItemWidth
    height: style.alternateKeysListItemHeight
    Accessible.role: Accessible.Button
    Accessible.name: KeyNames.spokenName(text)

    Text {
        anchors.centerIn: parent
        text: accent.text
        color: accent.style.popupTextColor
        // The one under the finger stands out.
        opacity: accent.ListView.isCurrentItem ? 1 : 0.8
        font.family: accent.style.fontFamily
        font.pixelSize: 60 * accent.style.scaleHint // the style's design units
    }
}
