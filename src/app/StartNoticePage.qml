import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// What start-up could not do by itself, said in words with a button: the store could not be
// read ("Thử lại" runs the login check again), or a damaged setting was reset ("Tiếp tục").
// A kiosk has no other way forward than this screen.
Rectangle {
    id: page

    readonly property bool problem: AppState.route === AppState.Problem

    objectName: "startNoticePage"
    color: "white"

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 64, 640)
        spacing: StyleConfig.spacing * 2

        Label {
            objectName: "startNoticeText"
            Layout.fillWidth: true
            text: AppState.startText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: StyleConfig.textSize
        }
        ButtonSimpleWidget {
            objectName: "startNoticeButton"
            Layout.alignment: Qt.AlignHCenter
            text: page.problem ? "Thử lại" : "Tiếp tục"
            onClicked: page.problem ? AppState.refreshLogin() : AppState.acknowledgeNotice()
        }
    }
}
