import QtQuick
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

    // Drawn with plain Qt Quick: the first frame loads neither the controls nor the effects.
    Item {
        id: busy
        objectName: "splashBusy"
        anchors.centerIn: parent
        width: 20
        height: 20
        visible: AppState.userInfo.loading

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "transparent"
            border.width: 2
            border.color: Qt.rgba(1, 1, 1, 0.35)
        }

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 5
            height: 5
            radius: 2.5
            color: "white"
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
            running: busy.visible
        }
    }

    FlashContentWidget {
        anchors.fill: parent
        visible: !AppState.userInfo.loading
        image: AppState.splashImage
        title: AppState.splashTitle
    }
}
