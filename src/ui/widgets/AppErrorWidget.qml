import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// Full-area error view: `message` and "Thử lại". With showLogout, "Đăng xuất" in the top right
// corner asks for confirmation and then emits logoutConfirmed().
Item {
    id: root

    property bool showLogout: false
    property string message: StringConfig.somethingWentWrong

    signal retry()
    signal logoutConfirmed()

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width, 480)
        spacing: 0

        Image {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 220
            Layout.preferredHeight: implicitWidth > 0 ? 220 * implicitHeight / implicitWidth : 0
            source: "qrc:/assets/images/503_error.png"
            fillMode: Image.PreserveAspectFit
        }
        Label {
            Layout.fillWidth: true
            objectName: "errorMessage"
            text: root.message
            font.pixelSize: StyleConfig.textSize
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        ButtonWithIconWidget {
            objectName: "retryButton"
            Layout.topMargin: 16
            Layout.alignment: Qt.AlignHCenter
            text: StringConfig.retry
            iconText: "⚙"
            onClicked: root.retry()
        }
    }

    ButtonWithIconWidget {
        objectName: "logoutButton"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: StyleConfig.spacing
        visible: root.showLogout
        text: StringConfig.logout
        iconText: "⎋"
        onClicked: Dialogs.showConfirmAction(StringConfig.confirmLogout,
                                             { title: StringConfig.logout },
                                             confirmed => { if (confirmed) root.logoutConfirmed() })
    }
}
