import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Zadirav

// The bill of the selected order as a bottom sheet 92 % of the screen high. Its content, with
// the state holder, the tab and every mark, is made afresh at every opening:
//   CheckoutPage { id: checkout }
//   ... HomeDialogs.showConfirmCodeDialog(() => checkout.open())
Popup {
    id: sheet

    readonly property CheckoutViewModel checkout: content.item ? (content.item as CheckoutContent).checkout : null

    parent: T.Overlay.overlay
    x: 0
    y: parent ? parent.height - height : 0
    width: parent ? parent.width : 800
    height: parent ? parent.height * 0.92 : 600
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
        Accessible.name: StringConfig.payment
        sourceComponent: CheckoutContent {}
    }
    Connections {
        target: content.item as CheckoutContent
        function onCloseRequested() { sheet.close() }
    }
}
