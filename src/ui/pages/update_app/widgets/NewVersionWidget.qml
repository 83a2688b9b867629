import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// A release other than this app's: both versions, the download's progress or the update
// button, and the manual download.
ColumnLayout {
    id: root

    required property UpdateAppViewModel screen
    // The page's width; the cards, the bar and the button take shares of it.
    required property real pageWidth

    spacing: 16

    Label {
        Layout.alignment: Qt.AlignHCenter
        text: "⇪"
        color: "#2e7d32"
        font.pixelSize: 50
    }
    Label {
        Layout.alignment: Qt.AlignHCenter
        text: "Có phiên bản mới"
        font.pixelSize: StyleConfig.sp(16)
        font.weight: Font.Medium
    }
    UpdateCardWidget {
        objectName: "currentVersionCard"
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: root.pageWidth * 0.33
        UpdateInfoLineWidget {
            title: "Phiên bản trên thiết bị"
            value: root.screen.currentVersion
        }
    }
    UpdateCardWidget {
        objectName: "newVersionCard"
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: root.pageWidth * 0.33
        Label {
            text: "Thông tin phiên bản mới"
            font.pixelSize: StyleConfig.textSize
            font.weight: Font.Medium
        }
        UpdateInfoLineWidget {
            objectName: "newVersionLine"
            title: "Mã phiên bản"
            value: root.screen.newVersion
        }
        UpdateInfoLineWidget {
            objectName: "releaseTimeLine"
            title: "Ngày phát hành"
            value: root.screen.releaseTime
        }
        UpdateInfoLineWidget {
            objectName: "noteLine"
            title: StringConfig.note
            value: root.screen.note
        }
    }
    ColumnLayout {
        objectName: "downloadProgress"
        Layout.alignment: Qt.AlignHCenter
        visible: UpdateAppNotifier.isDownloading
        spacing: 8
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 12
            Rectangle {
                objectName: "progressTrack"
                Layout.preferredWidth: root.pageWidth / 4
                Layout.preferredHeight: 12
                radius: 6
                color: "#e0e0e0"
                Rectangle {
                    objectName: "progressFill"
                    width: parent.width * UpdateAppNotifier.downloadProgress / 100
                    height: parent.height
                    radius: 6
                    color: CustomStyle.mainColor
                }
            }
            Label {
                objectName: "progressText"
                text: UpdateAppNotifier.progressText
                font.pixelSize: StyleConfig.textSize
            }
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: "Vui lòng chờ cho tới khi quá trình cập nhật kết thúc"
            font.pixelSize: StyleConfig.textSize
            font.weight: Font.Medium
        }
    }
    ButtonMainWidget {
        objectName: "updateButton"
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: root.pageWidth * 0.3
        width: root.pageWidth * 0.3
        visible: !UpdateAppNotifier.isDownloading
        text: "Cập nhật".toUpperCase()
        onClicked: root.screen.startUpdate()
    }
    Button {
        objectName: "manualButton"
        Layout.alignment: Qt.AlignHCenter
        flat: true
        text: "Tải về thủ công"
        font.pixelSize: StyleConfig.textSize
        palette.buttonText: CustomStyle.mainColor
        onClicked: root.screen.downloadManually()
    }
}
