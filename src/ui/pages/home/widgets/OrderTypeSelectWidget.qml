import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// The two order types, one button each; chosen(type) carries the type of the button.
ColumnLayout {
    id: root

    property bool showMessage: true

    signal chosen(int typeOrder)

    spacing: StyleConfig.spacing

    ButtonWithIconWidget {
        objectName: "restaurantButton"
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: 320
        text: AppConfig.typeOrderRestaurantName.toUpperCase()
        iconText: "🏠"
        onClicked: root.chosen(AppConfig.typeOrderRestaurant)
    }
    ButtonWithIconWidget {
        objectName: "onlineButton"
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: 320
        text: AppConfig.typeOrderOnlineName.toUpperCase()
        iconText: "🖧"
        backgroundColor: CustomStyle.secondColor
        onClicked: root.chosen(AppConfig.typeOrderOnline)
    }
    Label {
        objectName: "orderTypeHint"
        Layout.fillWidth: true
        Layout.maximumWidth: 320
        Layout.alignment: Qt.AlignHCenter
        visible: root.showMessage
        text: "Có thể thay đổi hình thức hoạt động trong menu tuỳ chọn của nhà hàng."
        font.pixelSize: StyleConfig.textSize
        font.italic: true
        horizontalAlignment: Text.AlignJustify
        wrapMode: Text.Wrap
    }
}
