import Zadirav

// Codes, quantities and points: digits only.
KeyboardDigitPad {}
