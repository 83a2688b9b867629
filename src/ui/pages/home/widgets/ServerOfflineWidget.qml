import QtQuick
import QtQuick.Controls.Basic
import Zadirav

// A band across the footer while the server cannot be reached; gone with its next answer.
Rectangle {
    id: root

    implicitHeight: 36
    color: "#B71C1C"
    visible: !ServerConnection.reachable
    Accessible.role: Accessible.StaticText
    Accessible.name: label.text

    Label {
        id: label
        objectName: "serverOfflineText"
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        text: "⚠ Mất kết nối máy chủ · số liệu có thể chưa mới, đang thử lại"
        color: "white"
        font.pixelSize: StyleConfig.textSize
        font.bold: true
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
