import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// The device setup: a ready-made restaurant configuration from the list, or the three
// settings by hand. Every opening starts afresh; leaving without saving saves nothing.
Page {
    id: page

    // The screen is to close: saved, or left with the back button.
    signal done()

    readonly property Config2Notifier notifier: ConfigProviders.openConfig()

    Component.onDestruction: ConfigProviders.closeConfig()

    focus: true
    Keys.onBackPressed: page.done()
    Keys.onEscapePressed: page.done()

    Connections {
        target: page.notifier
        function onCloseRequested() {
            page.done()
        }
    }

    header: ToolBar {
        background: Rectangle {
            color: CustomStyle.bgAppbar
        }

        RowLayout {
            anchors.fill: parent

            IconButtonWidget {
                objectName: "backButton"
                text: "←"
                font.pixelSize: 24
                glyphColor: CustomStyle.tcAppbar
                name: StringConfig.back
                onClicked: page.done()
            }
            Label {
                Layout.fillWidth: true
                text: "Thiếp lập"
                color: CustomStyle.tcAppbar
                font.pixelSize: StyleConfig.sp(16)
                font.weight: Font.Black
            }
            IconButtonWidget {
                objectName: "switchButton"
                visible: page.notifier !== null && page.notifier.listOffered
                text: "✎"
                font.pixelSize: 24
                glyphColor: CustomStyle.tcAppbar
                name: "Đổi cách thiết lập"
                onClicked: page.notifier.changeTypeConfig()
            }
        }
    }

    Loader {
        id: body

        objectName: "configBody"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        // Above the on-screen keyboard while it is up (the page takes the whole window).
        anchors.bottomMargin: ScreenKeyboard.height
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width / 2
        sourceComponent: page.notifier && page.notifier.manual ? manualComponent : choseComponent
    }

    Component {
        id: choseComponent
        ChoseRestaurantWidget {
            notifier: page.notifier
        }
    }
    Component {
        id: manualComponent
        ManualConfigWidget {
            notifier: page.notifier
        }
    }
}
