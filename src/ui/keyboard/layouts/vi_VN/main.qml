import QtQuick
import QtQuick.Layouts
import QtQuick.VirtualKeyboard
import QtQuick.VirtualKeyboard.Components
import Zadirav

// Letters, typed in Telex where the field takes Vietnamese; a long press on a vowel (or d)
// offers its accented forms.
KeyboardLayout {
    inputMethod: TelexInputMethod {}
    inputMode: InputEngine.InputMode.Latin
    keyWeight: 160

    KeyboardRow {
        KeyboardLetterKey { text: "q" }
        KeyboardLetterKey { text: "w" }
        KeyboardLetterKey { text: "e"; alternativeKeys: "eèéẻẽẹêềếểễệ" }
        KeyboardLetterKey { text: "r" }
        KeyboardLetterKey { text: "t" }
        KeyboardLetterKey { text: "y"; alternativeKeys: "yỳýỷỹỵ" }
        KeyboardLetterKey { text: "u"; alternativeKeys: "uùúủũụưừứửữự" }
        KeyboardLetterKey { text: "i"; alternativeKeys: "iìíỉĩị" }
        KeyboardLetterKey { text: "o"; alternativeKeys: "oòóỏõọôồốổỗộơờớởỡợ" }
        KeyboardLetterKey { text: "p" }
    }
    KeyboardRow {
        FillerKey { weight: 80 }
        KeyboardLetterKey { text: "a"; alternativeKeys: "aàáảãạăằắẳẵặâầấẩẫậ" }
        KeyboardLetterKey { text: "s" }
        KeyboardLetterKey { text: "d"; alternativeKeys: "dđ" }
        KeyboardLetterKey { text: "f" }
        KeyboardLetterKey { text: "g" }
        KeyboardLetterKey { text: "h" }
        KeyboardLetterKey { text: "j" }
        KeyboardLetterKey { text: "k" }
        KeyboardLetterKey { text: "l" }
        FillerKey { weight: 80 }
    }
    KeyboardRow {
        KeyboardShiftKey { weight: 240 }
        KeyboardLetterKey { text: "z" }
        KeyboardLetterKey { text: "x" }
        KeyboardLetterKey { text: "c" }
        KeyboardLetterKey { text: "v" }
        KeyboardLetterKey { text: "b" }
        KeyboardLetterKey { text: "n" }
        KeyboardLetterKey { text: "m" }
        KeyboardEraseKey { weight: 240 }
    }
    KeyboardRow {
        KeyboardLayoutKey { weight: 240 }
        KeyboardLetterKey { text: "," }
        KeyboardSpaceKey { weight: 640 }
        KeyboardLetterKey { text: "."; alternativeKeys: ".?!" }
        KeyboardHideKey {}
        KeyboardDoneKey { weight: 240 }
    }
}
