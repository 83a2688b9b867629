import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// A compact error: the message and "Thử lại", as small as its content.
ColumnLayout {
    id: root

    property string message

    signal retry()

    spacing: 16

    Label {
        Layout.alignment: Qt.AlignHCenter
        Layout.maximumWidth: 480
        text: root.message
        font.pixelSize: StyleConfig.textSize
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    ButtonWithIconWidget {
        Layout.alignment: Qt.AlignHCenter
        text: StringConfig.retry
        iconText: "⚙"
        onClicked: root.retry()
    }
}
