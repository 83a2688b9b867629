import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// One request of a dish: "Gọi thêm n" or "Yêu cầu huỷ n", the note, and the time.
Rectangle {
    id: root

    required property string title
    required property string note
    required property string timeText

    implicitHeight: row.implicitHeight + 16
    radius: 4
    color: "#EEEEEE"

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 8
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                text: root.title
                font.pixelSize: StyleConfig.textSize
            }
            Label {
                Layout.fillWidth: true
                visible: root.note.length > 0
                text: root.note
                wrapMode: Text.Wrap
                color: "#616161"
            }
        }
        Label {
            text: root.timeText
            font.pixelSize: StyleConfig.sp(13)
        }
    }
}
