pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// Tickets the server recorded but no printer printed, each with "In lại phiếu": asked again
// under the sending's key, only the printers that missed it print.
ColumnLayout {
    id: root

    required property OrderSendingsViewModel sendings

    visible: root.sendings.unprintedTickets.length > 0
    spacing: 8

    Repeater {
        model: root.sendings.unprintedTickets
        delegate: Rectangle {
            id: card
            required property var modelData
            objectName: "unprintedTicket"
            Layout.fillWidth: true
            implicitHeight: row.implicitHeight + 16
            radius: StyleConfig.radiusSmall
            color: "#FFF3E0"
            border.color: "#E65100"

            RowLayout {
                id: row
                anchors.fill: parent
                anchors.margins: 8
                spacing: 8

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        Layout.fillWidth: true
                        text: "⚠ " + card.modelData.title
                        color: "#B71C1C"
                        font.pixelSize: StyleConfig.textSize
                        font.weight: Font.Medium
                        wrapMode: Text.Wrap
                    }
                    Label {
                        Layout.fillWidth: true
                        text: card.modelData.summary
                        font.pixelSize: StyleConfig.sp(13)
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                    // A server without sending keys prints a repeated ticket everywhere.
                    Label {
                        objectName: "reprintWarning"
                        Layout.fillWidth: true
                        visible: !root.sendings.serverHonoursKeys
                        text: "Máy in đã in phiếu này sẽ in thêm một lần"
                        color: "#B71C1C"
                        font.pixelSize: StyleConfig.sp(13)
                        wrapMode: Text.Wrap
                    }
                }
                ButtonSimpleWidget {
                    objectName: "printAgainButton"
                    text: "In lại phiếu"
                    backgroundColor: "#E65100"
                    onClicked: root.sendings.printAgain(card.modelData.key)
                }
            }
        }
    }
}
