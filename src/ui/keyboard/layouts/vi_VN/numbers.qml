import Zadirav

// Numbers with a decimal point.
KeyboardDigitPad {
    extraKey: "."
}
