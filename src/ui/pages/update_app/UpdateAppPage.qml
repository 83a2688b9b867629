import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Zadirav

// The update screen, full screen above the current one: the published release against this
// app's version, and its download. Closing it stops the polling; the download goes on.
Popup {
    id: page

    readonly property UpdateAppViewModel screen: updateScreen

    parent: T.Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 800
    height: parent ? parent.height : 600
    modal: true
    padding: 0
    closePolicy: Popup.CloseOnEscape

    onOpened: updateScreen.shown()

    UpdateAppViewModel {
        id: updateScreen
    }

    background: Rectangle {
        color: "white"
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ToolBar {
            Layout.fillWidth: true
            background: Rectangle {
                color: CustomStyle.bgAppbar
            }
            RowLayout {
                anchors.fill: parent
                ToolButton {
                    objectName: "backButton"
                    implicitWidth: StyleConfig.touchSize
                    implicitHeight: StyleConfig.touchSize
                    text: "←"
                    font.pixelSize: 24
                    palette.buttonText: CustomStyle.tcAppbar
                    Accessible.name: StringConfig.back
                    onClicked: page.close()
                }
                Label {
                    Layout.fillWidth: true
                    text: "Cập nhật ứng dụng"
                    color: CustomStyle.tcAppbar
                    font.pixelSize: StyleConfig.sp(16)
                    font.weight: Font.Black
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Loader {
                id: body
                objectName: "updateBody"
                anchors.centerIn: parent
                sourceComponent: {
                    switch (updateScreen.view) {
                    case UpdateAppViewModel.Loading:
                        return loadingView
                    case UpdateAppViewModel.Error:
                        return errorView
                    case UpdateAppViewModel.UpToDate:
                        return upToDateView
                    default:
                        return newVersionView
                    }
                }
            }
        }
    }

    Component {
        id: loadingView
        AppLoadingSimpleWidget {
            objectName: "updateLoading"
            text: "Đang kiểm tra cập nhật, vui lòng chờ..."
        }
    }
    Component {
        id: errorView
        ColumnLayout {
            objectName: "updateError"
            spacing: 12
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: "⊗"
                color: CustomStyle.redColor
                font.pixelSize: 50
            }
            AppErrorSimpleWidget {
                Layout.alignment: Qt.AlignHCenter
                message: "Có lỗi xảy ra, vui lòng thử lại\nHãy đảm bảo thiết bị đã được kết nối mạng"
                onRetry: updateScreen.retry()
            }
        }
    }
    Component {
        id: upToDateView
        ColumnLayout {
            objectName: "updateUpToDate"
            spacing: 12
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: "✔"
                color: "#2e7d32"
                font.pixelSize: 50
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: updateScreen.currentVersion
                font.pixelSize: StyleConfig.sp(16)
                font.weight: Font.Medium
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: "Thiết bị đang sử dụng phiên bản mới nhất"
                font.pixelSize: StyleConfig.textSize
            }
        }
    }
    Component {
        id: newVersionView
        NewVersionWidget {
            objectName: "updateNewVersion"
            screen: page.screen
            pageWidth: page.width
        }
    }
}
