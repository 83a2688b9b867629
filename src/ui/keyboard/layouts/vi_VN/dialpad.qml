import Zadirav

// Phone numbers.
KeyboardDigitPad {
    extraKey: "+"
}
