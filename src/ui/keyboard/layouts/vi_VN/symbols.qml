import QtQuick
import QtQuick.Layouts
import QtQuick.VirtualKeyboard
import QtQuick.VirtualKeyboard.Components
import Zadirav

// Digits and symbols, behind "123" on the letters.
KeyboardLayout {
    inputMode: InputEngine.InputMode.Latin
    keyWeight: 160

    KeyboardRow {
        KeyboardLetterKey { text: "1" }
        KeyboardLetterKey { text: "2" }
        KeyboardLetterKey { text: "3" }
        KeyboardLetterKey { text: "4" }
        KeyboardLetterKey { text: "5" }
        KeyboardLetterKey { text: "6" }
        KeyboardLetterKey { text: "7" }
        KeyboardLetterKey { text: "8" }
        KeyboardLetterKey { text: "9" }
        KeyboardLetterKey { text: "0" }
    }
    KeyboardRow {
        KeyboardLetterKey { text: "@" }
        KeyboardLetterKey { text: "#" }
        KeyboardLetterKey { text: "%" }
        KeyboardLetterKey { text: "&" }
        KeyboardLetterKey { text: "*" }
        KeyboardLetterKey { text: "-" }
        KeyboardLetterKey { text: "+" }
        KeyboardLetterKey { text: "=" }
        KeyboardLetterKey { text: "(" }
        KeyboardLetterKey { text: ")" }
    }
    KeyboardRow {
        KeyboardLayoutKey { weight: 240 }
        KeyboardLetterKey { text: "/" }
        KeyboardLetterKey { text: ":" }
        KeyboardLetterKey { text: ";" }
        KeyboardLetterKey { text: "'" }
        KeyboardLetterKey { text: "\"" }
        KeyboardLetterKey { text: "?" }
        KeyboardLetterKey { text: "!" }
        KeyboardEraseKey { weight: 240 }
    }
    KeyboardRow {
        KeyboardLetterKey { text: "_" }
        KeyboardLetterKey { text: "," }
        KeyboardSpaceKey { weight: 720 }
        KeyboardLetterKey { text: "." }
        KeyboardHideKey {}
        KeyboardDoneKey { weight: 240 }
    }
}
