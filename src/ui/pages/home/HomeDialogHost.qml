import QtQuick
import Zadirav

// Opens the home screen's dialogs asked for through HomeDialogs, and the order-type dialog
// when the order-type check offers it. Each dialog is destroyed once closed.
Item {
    id: host

    // The dialog opened last, while it is open.
    property var lastDialog: null

    function present(component, properties) {
        const dialog = component.createObject(host, properties)
        dialog.closed.connect(() => {
            if (host.lastDialog === dialog)
                host.lastDialog = null
            dialog.destroy()
        })
        lastDialog = dialog
        dialog.open()
        return dialog
    }

    Connections {
        target: HomeDialogs
        function onConfirmCodeRequested(action) {
            host.present(confirmCodeComponent, { action: action })
        }
        function onOrderOptionRequested() {
            host.present(orderOptionComponent, {})
        }
        function onOrderTypeSelectRequested(showMessage, onClosed) {
            const dialog = host.present(orderTypeComponent, { showMessage: showMessage })
            if (typeof onClosed === "function")
                dialog.closed.connect(onClosed)
        }
        function onInfoRestaurantRequested() {
            host.present(infoRestaurantComponent, {})
        }
    }
    Connections {
        target: OrderTypeCheck
        function onOpenOrderTypeDialog() {
            host.present(orderTypeComponent, { showMessage: true })
        }
    }

    Component {
        id: confirmCodeComponent
        ConfirmCodeDialog {}
    }
    Component {
        id: orderOptionComponent
        OrderOptionDialog {}
    }
    Component {
        id: orderTypeComponent
        OrderTypeSelectDialog {}
    }
    Component {
        id: infoRestaurantComponent
        InfoRestaurantDialog {}
    }
}
