import QtQuick
import QtQuick.VirtualKeyboard
import QtQuick.VirtualKeyboard.Components

// A key that types what it shows, and is named by it for screen readers (a symbol by its
// Vietnamese name). Over a password no bubble shows the key pressed.
Key {
    function spokenName(typed) {
        switch (typed) {
        case ",": return "Dấu phẩy"
        case ".": return "Dấu chấm"
        case "@": return "A còng"
        case "#": return "Dấu thăng"
        case "%": return "Phần trăm"
        case "&": return "Dấu và"
        case "*": return "Dấu sao"
        case "-": return "Gạch ngang"
        case "+": return "Dấu cộng"
        case "=": return "Dấu bằng"
        case "(": return "Mở ngoặc"
        case ")": return "Đóng ngoặc"
        case "/": return "Gạch chéo"
        case ":": return "Hai chấm"
        case ";": return "Chấm phẩy"
        case "'": return "Nháy đơn"
        case "\"": return "Nháy kép"
        case "?": return "Dấu hỏi"
        case "!": return "Chấm than"
        case "_": return "Gạch dưới"
        default: return typed
        }
    }

    key: text.length === 1 ? text.toUpperCase().charCodeAt(0) : Qt.Key_unknown
    showPreview: enabled && (InputContext.inputMethodHints & (Qt.ImhSensitiveData | Qt.ImhHiddenText)) === 0
    Accessible.role: Accessible.Button
    Accessible.name: spokenName(uppercased ? text.toUpperCase() : text)
}
