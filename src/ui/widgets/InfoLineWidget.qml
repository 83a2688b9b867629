import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// A list line: a coloured icon (a symbol glyph) leading, the text in the base style.
Item {
    id: root

    property string iconText
    property color iconColor: CustomStyle.mainColor
    property string text

    implicitWidth: row.implicitWidth
    implicitHeight: Math.max(StyleConfig.touchSize, row.implicitHeight)

    RowLayout {
        id: row
        anchors.fill: parent
        spacing: StyleConfig.spacing * 2

        Label {
            Layout.preferredWidth: 32
            horizontalAlignment: Text.AlignHCenter
            text: root.iconText
            color: root.iconColor
            font.pixelSize: 24
        }
        Label {
            Layout.fillWidth: true
            text: root.text
            font.pixelSize: StyleConfig.textSize
            wrapMode: Text.Wrap
        }
    }
}
