import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Zadirav

// The More screen as a bottom sheet 90 % of the screen high: the signed-in waiter, the order
// type, reloading data, clearing the cache, signing out, the device and the app version.
// Opened by a long press on the rail's logo and an accepted access code.
Popup {
    id: sheet

    parent: T.Overlay.overlay
    x: 0
    y: parent ? parent.height - height : 0
    width: parent ? parent.width : 800
    height: parent ? parent.height * 0.9 : 600
    modal: true
    padding: 0
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape

    // Reloaded after the sheet is on screen; the last state shows meanwhile. Every opening
    // starts at the top.
    onOpened: {
        scroller.contentY = 0
        reload.start()
    }

    Timer {
        id: reload
        interval: 0
        onTriggered: MoreNotifier.open()
    }

    Connections {
        target: MoreNotifier
        function onCloseRequested() {
            sheet.close()
        }
    }

    background: Rectangle {
        color: "white"
        radius: StyleConfig.radiusLarge
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        Accessible.role: Accessible.Dialog
        Accessible.name: AppConfig.appName

        Label {
            objectName: "moreTitle"
            Layout.fillWidth: true
            Layout.preferredHeight: 56
            text: AppConfig.appName
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: StyleConfig.sp(18)
            font.weight: Font.DemiBold
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                objectName: "moreLoading"
                anchors.centerIn: parent
                visible: MoreNotifier.loading
                running: visible
            }

            Flickable {
                id: scroller
                objectName: "moreLines"
                anchors.fill: parent
                visible: !MoreNotifier.loading
                contentHeight: lines.implicitHeight + 32
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}

                ColumnLayout {
                    id: lines
                    width: Math.min(scroller.width - 32, 900)
                    x: (scroller.width - width) / 2
                    y: 16
                    spacing: 0

                    ProfileLineWidget {
                        objectName: "profileLine"
                        Layout.fillWidth: true
                        Layout.bottomMargin: 16
                        visible: MoreNotifier.hasUser
                    }
                    MoreDividerWidget {
                        objectName: "typeOrderDivider"
                        visible: MoreNotifier.enableOrderOnline
                    }
                    ButtonTypeOrderWidget {
                        visible: MoreNotifier.enableOrderOnline
                        onTapped: HomeDialogs.showOrderTypeSelectDialog(false, () => {
                            if (!sheet.opened)
                                return
                            Dialogs.showDoneSnackBar("Chuyển đổi thành công!")
                            sheet.close()
                        })
                    }
                    MoreDividerWidget {}
                    ButtonUpdateDataWidget {}
                    ButtonClearCacheWidget {}
                    ButtonLogoutWidget {}
                    MoreDividerWidget {}
                    AboutDeviceWidget {
                        visible: MoreNotifier.android
                    }
                    MoreDividerWidget {
                        objectName: "deviceDivider"
                        visible: MoreNotifier.android
                    }
                    AboutLineWidget {}
                    ButtonUpdateAppWidget {
                        visible: MoreNotifier.android
                    }
                }
            }
        }
    }
}
