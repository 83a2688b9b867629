import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// The footer's waiter, and "BÁN ONLINE" while the app sells online. Empty until the login
// record is loaded.
Item {
    id: root

    implicitWidth: row.implicitWidth
    implicitHeight: 48

    LoginInfoViewModel {
        id: info
    }
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        visible: info.loaded
        spacing: 8

        Label {
            text: "☺"
            color: "white"
            font.pixelSize: StyleConfig.sp(20)
        }
        Label {
            objectName: "waiterLabel"
            Layout.fillWidth: true
            text: info.waiterText
            color: "white"
            font.pixelSize: StyleConfig.textSize
            elide: Text.ElideRight
        }
        Label {
            objectName: "onlineLabel"
            visible: OrderTypeViewModel.online
            text: AppConfig.typeOrderOnlineName.toUpperCase()
            color: CustomStyle.mainColor
            font.pixelSize: StyleConfig.textSize
            font.bold: true
        }
    }
}
