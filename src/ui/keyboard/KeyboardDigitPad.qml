import QtQuick
import QtQuick.Layouts
import QtQuick.VirtualKeyboard
import QtQuick.VirtualKeyboard.Components

// The digit pad, as on a phone: 1 2 3 on top, 0 below 8; extraKey (a "+" for phone numbers)
// left of 0.
KeyboardLayout {
    property string extraKey: ""

    inputMode: InputEngine.InputMode.Numeric

    KeyboardColumn {
        Layout.fillWidth: false
        Layout.fillHeight: true
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: height * 1.4

        KeyboardRow {
            KeyboardLetterKey { text: "1" }
            KeyboardLetterKey { text: "2" }
            KeyboardLetterKey { text: "3" }
            KeyboardEraseKey {}
        }
        KeyboardRow {
            KeyboardLetterKey { text: "4" }
            KeyboardLetterKey { text: "5" }
            KeyboardLetterKey { text: "6" }
            KeyboardHideKey {}
        }
        KeyboardRow {
            KeyboardLetterKey { text: "7" }
            KeyboardLetterKey { text: "8" }
            KeyboardLetterKey { text: "9" }
            FillerKey {}
        }
        KeyboardRow {
            KeyboardLetterKey {
                text: extraKey
                visible: text.length > 0
            }
            FillerKey { visible: extraKey.length === 0 }
            KeyboardLetterKey { text: "0" }
            FillerKey {}
            KeyboardDoneKey {}
        }
    }
}
