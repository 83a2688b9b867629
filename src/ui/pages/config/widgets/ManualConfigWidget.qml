pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// The three settings by hand. Made anew on every switch to it, so it reads the stored
// settings again and unsaved edits are gone.
Item {
    id: root

    property Config2Notifier notifier

    Timer {
        running: true
        interval: 0
        onTriggered: if (root.notifier) root.notifier.initForm()
    }

    Connections {
        target: root.notifier
        function onInitialized() {
            urlField.text = root.notifier.apiUrl
            // A stored address that would be refused shows why at once.
            urlField.touched = urlField.text.length > 0
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        width: 32
        height: 32
        visible: root.notifier && root.notifier.loading
        running: visible
    }

    // The form scrolls when the screen is short (the on-screen keyboard up); "Lưu" follows it
    // and stays in view.
    Flickable {
        id: scroll

        width: parent.width
        height: Math.min(contentHeight, root.height - saveButton.height - 2 * StyleConfig.spacing)
        visible: root.notifier && !root.notifier.loading
        contentHeight: form.implicitHeight + 2 * StyleConfig.spacing
        clip: true

        ColumnLayout {
            id: form

            x: 0
            y: StyleConfig.spacing
            width: parent.width
            spacing: 8

            Label {
                Layout.topMargin: StyleConfig.spacing
                text: "Server"
                font.weight: Font.Medium
                font.pixelSize: StyleConfig.textSize
            }
            TextFieldSimpleWidget {
                id: urlField
                objectName: "apiUrlField"
                Layout.fillWidth: true
                label: "Api URL"
                hint: "http://192.168.1.10:8080/api"
                inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                problem: root.notifier ? root.notifier.apiUrlError(urlField.text) : ""
                // Enter and the keyboard's "Xong" end the typing; "Lưu" saves.
                onAccepted: urlField.focus = false
            }
            Label {
                Layout.topMargin: StyleConfig.spacing
                text: "App Style"
                font.weight: Font.Medium
                font.pixelSize: StyleConfig.textSize
            }
            Repeater {
                model: root.notifier ? root.notifier.styleIds : []
                delegate: RadioButton {
                    required property int modelData
                    implicitHeight: StyleConfig.touchSize
                    text: root.notifier.styleLabel(modelData)
                    checked: root.notifier.styleIdSelected === modelData
                    onClicked: {
                        root.notifier.changeStyleSelect(modelData)
                        checked = Qt.binding(() => root.notifier.styleIdSelected === modelData)
                    }
                }
            }
            Label {
                Layout.topMargin: StyleConfig.spacing
                text: "Order Online"
                font.weight: Font.Medium
                font.pixelSize: StyleConfig.textSize
            }
            RowLayout {
                spacing: 8
                Switch {
                    objectName: "orderOnlineSwitch"
                    implicitHeight: StyleConfig.touchSize
                    checked: root.notifier ? root.notifier.enableOrderOnline : false
                    Accessible.name: root.notifier ? root.notifier.orderOnlineText : ""
                    onToggled: {
                        root.notifier.changeEnableOrderOnline(checked)
                        checked = Qt.binding(() => root.notifier.enableOrderOnline)
                    }
                }
                Label {
                    text: root.notifier ? root.notifier.orderOnlineText : ""
                    font.pixelSize: StyleConfig.textSize
                }
            }
        }
        KeyboardReveal {
            flickable: scroll
        }
    }
    ButtonMainWidget {
        id: saveButton
        objectName: "saveButton"
        anchors.top: scroll.bottom
        anchors.topMargin: StyleConfig.spacing
        anchors.horizontalCenter: parent.horizontalCenter
        visible: scroll.visible
        widthFactor: 0.85
        text: "Lưu"
        onClicked: {
            urlField.validate()
            root.notifier.saveManual(urlField.text)
        }
    }
}
