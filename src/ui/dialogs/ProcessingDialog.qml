import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Zadirav

// Full-screen progress over the dimmed screen. Only its caller closes it: the back key and
// taps are swallowed. After a few seconds it offers "Huỷ chờ", which ends every wait for the
// server; the flow then ends as after a lost answer and closes it.
Popup {
    id: popup

    property string message: StringConfig.processing
    // How long the waiter waits before the way out appears; tests shorten it.
    property int stopOfferDelay: 5000
    property bool stopOffered: false

    onOpened: {
        stopOffered = false
        stopTimer.restart()
    }
    onClosed: stopTimer.stop()

    Timer {
        id: stopTimer
        interval: popup.stopOfferDelay
        onTriggered: popup.stopOffered = true
    }

    parent: T.Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.NoAutoClose
    padding: 0

    background: Item {}
    contentItem: Item {
        focus: true
        Accessible.role: Accessible.AlertMessage
        Accessible.name: popup.message
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Back || event.key === Qt.Key_Escape)
                event.accepted = true
        }

        Column {
            anchors.centerIn: parent
            spacing: 12

            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 130
                height: 130

                Rectangle {
                    anchors.centerIn: parent
                    width: 120
                    height: 120
                    radius: 60
                    color: CustomStyle.mainColor

                    Image {
                        id: logo
                        anchors.fill: parent
                        anchors.margins: 20
                        source: "qrc:/assets/images/loading.png"
                        fillMode: Image.PreserveAspectFit
                        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
                        layer.effect: ImageEffect {
                            tint: CustomStyle.secondColor
                        }
                    }
                }
                ProgressRing {
                    anchors.fill: parent
                    strokeWidth: 4
                    color: CustomStyle.mainColor
                    visible: popup.visible
                }
            }
            Label {
                objectName: "processingMessage"
                anchors.horizontalCenter: parent.horizontalCenter
                text: popup.message
                color: "white"
                font.pixelSize: StyleConfig.textSize
                font.weight: Font.Medium
                horizontalAlignment: Text.AlignHCenter
            }
            ButtonSimpleWidget {
                objectName: "stopWaitingButton"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: popup.stopOffered
                text: "Huỷ chờ"
                backgroundColor: CustomStyle.bgButtonSecond
                textColor: CustomStyle.tcButtonSecond
                onClicked: {
                    popup.stopOffered = false
                    ServerWait.stopWaiting()
                }
            }
        }
    }
}
