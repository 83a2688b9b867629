import QtQuick
import QtQuick.Layouts
import Zadirav

// Opens a table order on the free tables the waiter ticks.
AppDialog {
    id: dialog

    readonly property alias chips: chipModel

    title: "Chọn bàn"
    width: parent ? parent.width / 2 : 520

    TableChipModel {
        id: chipModel
        mode: TableChipModel.Create
    }
    TableChipsView {
        Layout.fillWidth: true
        chips: chipModel
    }

    footer: DialogButtonRow {
        ButtonCancelWidget {
            objectName: "cancelButton"
            onClicked: dialog.close()
        }
        ButtonSimpleWidget {
            objectName: "confirmButton"
            text: StringConfig.confirm
            backgroundColor: CustomStyle.bgButtonMain
            textColor: CustomStyle.tcButtonMain
            onClicked: TableOrderViewModel.createOrder(chipModel.tickedIds).then(done => {
                if (done)
                    dialog.close()
            })
        }
    }
}
