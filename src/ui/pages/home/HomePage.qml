import QtQuick
import QtQuick.Controls.Basic
import Zadirav

// The waiter's working screen: the menu, with the processing dialog following the operation
// in progress. The back key never leaves it.
Page {
    id: page

    // The event the processing dialog shows now; a repeated value changes nothing.
    property string shownEvent: "normal"

    function followEvent() {
        const event = HomeViewModel.event
        if (event === shownEvent)
            return
        shownEvent = event
        if (event === "normal")
            Dialogs.hideProcessing()
        else if (HomeViewModel.eventMessage.length > 0)
            Dialogs.showProcessing(HomeViewModel.eventMessage)
    }

    objectName: "homePage"
    focus: true
    header: Item {
        height: 0
    }

    Keys.onReleased: event => {
        if (event.key === Qt.Key_Back)
            event.accepted = true
    }
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Back)
            event.accepted = true
    }

    Component.onCompleted: {
        HomeViewModel.homeOpened()
        OrderTypeCheck.homeShown = true
        OrderTypeCheck.checkTypeOrder()
        followEvent()
    }
    Component.onDestruction: {
        OrderTypeCheck.homeClosed()
        HomeViewModel.homeClosed()
    }

    Connections {
        target: HomeViewModel
        function onHomeStateChanged() {
            page.followEvent()
        }
    }

    MenuIdPage {
        anchors.fill: parent
        onCartRequested: cart.open()
        onCheckoutRequested: checkout.open()
        onMoreRequested: more.open()
    }
    CartPage {
        id: cart
    }
    CheckoutPage {
        id: checkout
    }
    MorePage {
        id: more
    }
    UpdateAppHost {}
    HomeDialogHost {
        id: dialogHost
        objectName: "homeDialogHost"
    }
}
