import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// Centred "nothing here" view.
Item {
    id: root

    property string text: StringConfig.noProducts

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        spacing: StyleConfig.spacing

        Image {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 220
            Layout.preferredHeight: implicitWidth > 0 ? 220 * implicitHeight / implicitWidth : 0
            source: "qrc:/assets/images/product_empty.png"
            fillMode: Image.PreserveAspectFit
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: root.text
            font.pixelSize: StyleConfig.textSize
        }
    }
}
