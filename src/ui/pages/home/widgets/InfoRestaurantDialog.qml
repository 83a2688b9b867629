import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// "Nhà hàng": the restaurant's name and address and the app's version; a tap outside closes it.
AppDialog {
    id: dialog

    title: StringConfig.restaurant
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    InfoRestaurantWidget {
        Layout.fillWidth: true
    }

    footer: DialogButtonRow {
        ButtonSimpleWidget {
            objectName: "closeButton"
            text: StringConfig.close
            onClicked: dialog.close()
        }
    }
}
