import QtQuick
import Zadirav

// A network image decoded at decodeWidth x decodeHeight (0: the image's own size). A shimmer
// while it loads; errorSource, or the crossed placeholder, when the address is blank or the
// image cannot be loaded.
Item {
    id: root

    property string source
    property int fillMode: Image.PreserveAspectCrop
    property real radius: 0
    property int decodeWidth: 0
    property int decodeHeight: 0
    property url errorSource

    readonly property bool failed: source.trim().length === 0 || image.status === Image.Error

    implicitWidth: failed ? errorView.implicitWidth : image.implicitWidth
    implicitHeight: failed ? errorView.implicitHeight : image.implicitHeight

    Image {
        id: image
        anchors.fill: parent
        source: root.source.trim().length > 0 ? root.source.trim() : ""
        fillMode: root.fillMode
        sourceSize.width: root.decodeWidth
        sourceSize.height: root.decodeHeight
        asynchronous: true
        visible: status === Image.Ready
        layer.enabled: root.radius > 0 && GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: ImageEffect {
            radius: root.radius
        }
    }

    ShimmerBoxWidget {
        anchors.verticalCenter: parent.verticalCenter
        height: 36
        visible: image.status === Image.Loading
    }

    Loader {
        id: errorView
        objectName: "imageError"
        anchors.fill: parent
        active: root.failed
        sourceComponent: String(root.errorSource).length > 0 ? errorImage : placeholder
    }

    Component {
        id: errorImage
        Image {
            objectName: "errorImage"
            source: root.errorSource
            fillMode: root.fillMode
            sourceSize.width: root.decodeWidth
            sourceSize.height: root.decodeHeight
        }
    }
    Component {
        id: placeholder
        ImageErrorWidget {
            objectName: "errorPlaceholder"
        }
    }
}
