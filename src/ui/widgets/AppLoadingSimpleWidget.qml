import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// Centred activity indicator with a text below it; without a text of its own it is the loading
// view of lists and screens.
Item {
    id: root

    property string text: StringConfig.loading

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        spacing: 12

        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32
            running: root.visible
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: root.text
            font.pixelSize: StyleConfig.textSize
        }
    }
}
