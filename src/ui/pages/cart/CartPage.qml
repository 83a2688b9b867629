import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Zadirav

// The cart of the selected order as a bottom sheet 90 % of the screen high. Its content (and
// with it the chosen tab) is made afresh at every opening. The footer's cart piece opens it:
//   CartPage { id: cart }
//   CartInfoWidget { onCartRequested: cart.open() }
Popup {
    id: sheet

    readonly property CartViewModel cart: content.item ? (content.item as CartContent).cart : null

    parent: T.Overlay.overlay
    x: 0
    y: parent ? parent.height - height : 0
    width: parent ? parent.width : 800
    height: parent ? parent.height * 0.9 : 600
    modal: true
    padding: 0
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape

    background: Rectangle {
        color: "white"
        radius: StyleConfig.radiusLarge
    }

    Loader {
        id: content
        anchors.fill: parent
        active: sheet.opened || sheet.visible
        Accessible.role: Accessible.Dialog
        Accessible.name: StringConfig.cart
        sourceComponent: CartContent {}
    }
    Connections {
        target: content.item as CartContent
        function onCloseRequested() { sheet.close() }
    }
}
