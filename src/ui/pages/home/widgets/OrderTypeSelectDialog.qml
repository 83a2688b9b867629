import QtQuick
import QtQuick.Layouts
import Zadirav

// "Hình thức hoạt động": at the restaurant or online sale. Once closed, the type in force is
// copied into memory for the requests that follow.
AppDialog {
    id: dialog

    property alias showMessage: selector.showMessage

    title: "Hình thức hoạt động"

    onClosed: OrderTypeCheck.orderTypeDialogClosed()

    OrderTypeSelectWidget {
        id: selector
        Layout.fillWidth: true
        // A column is no wider than its widest fixed child unless told otherwise; the buttons
        // centre in the whole dialog.
        Layout.maximumWidth: Infinity
        // The choice is stored before the dialog closes, so closing copies the new type.
        onChosen: typeOrder => {
            OrderTypeViewModel.choose(typeOrder)
            dialog.close()
        }
    }
}
