import QtQuick
import QtQuick.VirtualKeyboard
import Zadirav

// The letter layout's typing. In a field that takes Vietnamese the word before the cursor is
// typed again with each letter (Telex) and replaced at once, so the field, and a search
// bound to it, always holds the composed text; in codes, addresses and passwords every key
// is the letter it shows.
InputMethod {
    id: method

    // The keys that typed `word`, the word this method last wrote.
    property string keys: ""
    property string word: ""

    function inputModes(locale) {
        return [InputEngine.InputMode.Latin]
    }
    function setInputMode(locale, inputMode) {
        return true
    }
    function setTextCase(textCase) {
        return true
    }
    function reset() {
        keys = ""
        word = ""
    }
    // What Qt's keyboard asks of every input method; Telex keeps no preedit, no word lists.
    function update() {
    }
    function clearInputMode() {
    }
    function selectionLists() {
        return []
    }
    function patternRecognitionModes() {
        return []
    }
    function reselect(cursorPosition, reselectFlags) {
        return false
    }
    function clickPreeditText(cursorPosition) {
        return false
    }

    function keyEvent(key, text, modifiers) {
        if (!Telex.isLetter(text) || !Telex.composes(inputContext.inputMethodHints)
                || inputContext.selectedText.length > 0)
            return false
        const before = inputContext.surroundingText.substring(0, inputContext.cursorPosition)
        const current = Telex.lastWord(before)
        // A word typed or edited some other way starts from what the field holds.
        if (current !== word)
            keys = current
        keys += text
        word = Telex.compose(keys)
        inputContext.commit(word, -current.length, current.length)
        return true
    }
}
