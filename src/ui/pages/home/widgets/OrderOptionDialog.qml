import QtQuick
import QtQuick.Layouts
import Zadirav

// "Đơn bàn" and the order type: the open orders and what can be done with them.
AppDialog {
    id: dialog

    readonly property alias options: optionWidget

    title: HomeViewModel.orderOptionTitle()

    OrderOptionWidget {
        id: optionWidget
        Layout.fillWidth: true
        onCloseRequested: dialog.close()
    }

    footer: DialogButtonRow {
        ButtonSimpleWidget {
            objectName: "closeButton"
            text: StringConfig.close
            onClicked: dialog.close()
        }
    }
}
