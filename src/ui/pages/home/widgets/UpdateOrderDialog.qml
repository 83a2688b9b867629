import QtQuick
import QtQuick.Layouts
import Zadirav

// Moves the selected order to other tables, adds tables to it or releases some: its own
// tables start ticked, and the server gets the whole ticked list.
AppDialog {
    id: dialog

    readonly property alias chips: chipModel

    title: "Cập nhật - Chọn bàn"
    width: parent ? parent.width / 2 : 520

    TableChipModel {
        id: chipModel
        mode: TableChipModel.Update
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
            onClicked: TableOrderViewModel.updateOrder(chipModel.tickedIds).then(done => {
                if (done)
                    dialog.close()
            })
        }
    }
}
