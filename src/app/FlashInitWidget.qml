import QtQuick
import QtQuick.Controls.Basic
import Zadirav

// The splash: the last restaurant's logo and name while the login check runs.
Rectangle {
    id: splash

    objectName: "flashInitWidget"
    color: CustomStyle.mainColor

    Behavior on color {
        ColorAnimation {
            duration: 200
        }
    }

    BusyIndicator {
        objectName: "splashBusy"
        anchors.centerIn: parent
        width: 20
        height: 20
        running: AppState.userInfo.loading
        visible: running
    }

    FlashContentWidget {
        anchors.fill: parent
        visible: !AppState.userInfo.loading
        image: AppState.splashImage
        title: AppState.splashTitle
    }
}
