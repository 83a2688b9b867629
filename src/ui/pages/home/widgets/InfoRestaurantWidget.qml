import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// The restaurant of the login, and the app's name and version. Empty until the login record
// is loaded.
ColumnLayout {
    id: root

    spacing: 4

    LoginInfoViewModel {
        id: info
    }
    InfoLineWidget {
        objectName: "restaurantName"
        Layout.fillWidth: true
        visible: info.loaded
        iconText: "🏠"
        iconColor: CustomStyle.mainColor
        text: info.restaurantName
    }
    InfoLineWidget {
        objectName: "restaurantAddress"
        Layout.fillWidth: true
        visible: info.loaded
        iconText: "⌖"
        iconColor: CustomStyle.secondColor
        text: info.restaurantAddress
    }
    Rectangle {
        Layout.fillWidth: true
        visible: info.loaded
        implicitHeight: 1
        color: StyleConfig.divider
    }
    InfoLineWidget {
        objectName: "appVersion"
        Layout.fillWidth: true
        visible: info.loaded
        iconText: "ℹ"
        iconColor: "#607D8B"
        text: info.appText
    }
}
