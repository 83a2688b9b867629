pragma ComponentBehavior: Bound

import QtQuick
import Zadirav

// The splash content: the logo in a circle, the title under it, the company at the bottom.
// A logo that cannot be loaded shows the app's own logo, tinted.
Item {
    id: content

    // Network address of the logo; "" or " " when there is none.
    property string image
    property string title
    readonly property bool showsFallback: networkLogo.status === Image.Error
                                          || networkLogo.status === Image.Null

    Column {
        anchors.centerIn: parent
        spacing: StyleConfig.sp(12)

        Item {
            objectName: "logoCircle"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 200
            height: 200

            Rectangle {
                id: circle

                anchors.fill: parent
                radius: Math.min(220, width / 2)
                color: CustomStyle.secondColor
            }

            Image {
                id: networkLogo

                objectName: "networkLogo"
                anchors.fill: parent
                source: content.image.trim() === "" ? "" : content.image
                sourceSize.width: 200
                sourceSize.height: 200
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                visible: !content.showsFallback
                layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
                layer.effect: ImageEffect {
                    radius: circle.radius
                }
            }

            Image {
                anchors.fill: parent
                source: "image://bundled/splash_logo"
                sourceSize.width: 200
                sourceSize.height: 200
                fillMode: Image.PreserveAspectCrop
                visible: content.showsFallback
                layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
                layer.effect: ImageEffect {
                    radius: circle.radius
                    tint: CustomStyle.mainColor
                }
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
