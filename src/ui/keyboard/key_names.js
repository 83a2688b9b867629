.pragma library

// What a screen reader says for a key: a letter or digit as it is, a symbol by its
// Vietnamese name (a bare "?" is not read out).
const symbols = {
    ",": "Dấu phẩy",
    ".": "Dấu chấm",
    "@": "A còng",
    "#": "Dấu thăng",
    "%": "Phần trăm",
    "&": "Dấu và",
    "*": "Dấu sao",
    "-": "Gạch ngang",
    "+": "Dấu cộng",
    "=": "Dấu bằng",
    "(": "Mở ngoặc",
    ")": "Đóng ngoặc",
    "/": "Gạch chéo",
    ":": "Hai chấm",
    ";": "Chấm phẩy",
    "'": "Nháy đơn",
    "\"": "Nháy kép",
    "?": "Dấu hỏi",
    "!": "Chấm than",
    "_": "Gạch dưới"
}

function spokenName(typed) {
    return symbols.hasOwnProperty(typed) ? symbols[typed] : typed
}
