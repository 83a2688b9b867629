import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// The signed-in waiter: picture, name and e-mail, then the restaurant's name and address.
ColumnLayout {
    id: profile

    spacing: 16

    // Sized so that the screen's last line, the version, shows whole at 1024x768.
    ImageWidget {
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: 88
        Layout.preferredHeight: 88
        source: MoreNotifier.userImage
        radius: 44
        decodeWidth: 176
        decodeHeight: 176
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 4
        Label {
            objectName: "profileName"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: MoreNotifier.userName
            font.pixelSize: StyleConfig.sp(16)
            font.weight: Font.Bold
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        Label {
            objectName: "profileEmail"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: MoreNotifier.userEmail
            font.pixelSize: StyleConfig.textSize
            color: StyleConfig.tcSecondary
            elide: Text.ElideRight
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        // The icons line up with those of the lines below.
        Layout.leftMargin: 16
        spacing: 0
        InfoLineWidget {
            objectName: "profileRestaurant"
            Layout.fillWidth: true
            iconText: "🏠"
            iconColor: CustomStyle.mainColor
            text: MoreNotifier.restaurantName
        }
        InfoLineWidget {
            objectName: "profileAddress"
            Layout.fillWidth: true
            iconText: "⌖"
            iconColor: CustomStyle.secondColor
            text: MoreNotifier.restaurantAddress
        }
    }
}
