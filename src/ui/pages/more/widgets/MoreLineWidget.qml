import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// One line of the More screen: a coloured icon (a symbol glyph), the title and an optional
// subtitle below it. Tappable lines report tapped().
ItemDelegate {
    id: line

    property string iconText
    property color iconColor: "#616161"
    property string title
    property string subtitle
    property bool tappable: true

    signal tapped()

    Layout.fillWidth: true
    hoverEnabled: false
    enabled: true
    leftPadding: 16
    rightPadding: 16
    topPadding: 12
    bottomPadding: 12
    Accessible.role: tappable ? Accessible.Button : Accessible.StaticText
    Accessible.name: title
    onClicked: if (tappable) line.tapped()

    background: Rectangle {
        color: line.down && line.tappable ? "#eeeeee" : "white"
    }
    contentItem: RowLayout {
        spacing: StyleConfig.spacing * 3
        Label {
            Layout.preferredWidth: 32
            Layout.alignment: Qt.AlignVCenter
            horizontalAlignment: Text.AlignHCenter
            text: line.iconText
            color: line.iconColor
            font.pixelSize: 26
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Label {
                objectName: "lineTitle"
                Layout.fillWidth: true
                text: line.title
                font.pixelSize: StyleConfig.sp(16)
                elide: Text.ElideRight
            }
            Label {
                objectName: "lineSubtitle"
                Layout.fillWidth: true
                visible: text.length > 0
                text: line.subtitle
                color: StyleConfig.tcSecondary
                font.pixelSize: StyleConfig.textSize
                wrapMode: Text.Wrap
            }
        }
    }
}
