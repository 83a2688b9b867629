import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// The dish search: every edit searches for the trimmed text; the red cross empties it.
TextField {
    id: field

    signal searchChanged(string keyword)

    function clear() {
        text = ""
    }

    placeholderText: "Tìm kiếm món ăn"
    Accessible.name: "Tìm kiếm món ăn"
    font.pixelSize: StyleConfig.textSize
    leftPadding: 44
    rightPadding: 52
    // Dish names in Telex, no capital by itself; the search follows every letter, so Enter
    // only puts the keyboard away.
    inputMethodHints: Qt.ImhNoAutoUppercase
    EnterKey.type: Qt.EnterKeySearch
    onAccepted: Qt.inputMethod.hide()
    onTextChanged: field.searchChanged(text.trim())

    background: Rectangle {
        implicitHeight: 48
        radius: StyleConfig.radiusLarge
        color: "white"
        border.width: 1
        border.color: CustomStyle.bcTextInput
    }

    Label {
        anchors.left: parent.left
        anchors.leftMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        text: "🔍"
        font.pixelSize: 18
    }
    AbstractButton {
        objectName: "searchClear"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 48
        height: 48
        Accessible.role: Accessible.Button
        Accessible.name: "Xoá tìm kiếm"
        onClicked: field.clear()
        contentItem: Text {
            text: "✕"
            color: CustomStyle.redColor
            font.pixelSize: 20
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
