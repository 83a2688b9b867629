import QtQuick
import Qt5Compat.GraphicalEffects
import Zadirav

// The splash content: the logo in a circle, the title under it, the company at the bottom.
// A logo that cannot be loaded shows the app's own logo, tinted.
Item {
    id: content

    // Network address of the logo; "" or " " when there is none.
    property string image
    property string title

    Column {
        anchors.centerIn: parent
        spacing: StyleConfig.sp(12)

        Rectangle {
            id: circle

            objectName: "logoCircle"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 200
            height: 200
            radius: Math.min(220, width / 2)
            color: CustomStyle.secondColor
            layer.enabled: true
            layer.effect: OpacityMask {
                maskSource: Rectangle {
                    width: circle.width
                    height: circle.height
                    radius: circle.radius
                }
            }

            Image {
                id: networkLogo

                objectName: "networkLogo"
                anchors.fill: parent
                source: content.image.trim() === "" ? "" : content.image
                sourceSize: Qt.size(200, 200)
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                visible: status === Image.Ready
            }

            Image {
                id: assetLogo

                anchors.fill: parent
                source: "qrc:/assets/images/logo_2.png"
                sourceSize: Qt.size(200, 200)
                fillMode: Image.PreserveAspectCrop
                visible: false
            }

            ColorOverlay {
                objectName: "fallbackLogo"
                anchors.fill: parent
                source: assetLogo
                color: CustomStyle.mainColor
                visible: networkLogo.status === Image.Error || networkLogo.status === Image.Null
            }
        }

        Text {
            objectName: "splashTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: content.title
            font.pixelSize: StyleConfig.sp(16)
            font.weight: Font.Medium
            color: CustomStyle.secondColor
        }
    }

    Text {
        objectName: "copyright"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: StyleConfig.sp(12)
        anchors.horizontalCenter: parent.horizontalCenter
        text: AppState.copyright
        font.pixelSize: StyleConfig.sp(14)
        font.weight: Font.Bold
        color: CustomStyle.secondColor
    }
}
