import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Zadirav

// Every entry of one coupon ("Sản phẩm áp dụng"); a tap outside or "Đóng" closes it, and it
// destroys itself once closed.
Dialog {
    id: dialog

    property string couponName
    // [{left, right}]
    property var entries: []

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    width: parent ? Math.min(520, parent.width - 48) : 520
    padding: StyleConfig.spacing * 2
    title: StringConfig.appliedProducts
    onClosed: destroy()

    background: Rectangle {
        radius: StyleConfig.radiusLarge
        color: "white"
    }
    header: Label {
        text: dialog.title
        font.pixelSize: StyleConfig.sp(16)
        padding: StyleConfig.spacing * 2
        bottomPadding: 0
    }
    contentItem: ColumnLayout {
        implicitHeight: dialog.parent ? dialog.parent.height / 2 : 300
        spacing: StyleConfig.spacing
        Accessible.role: Accessible.Dialog
        Accessible.name: StringConfig.appliedProducts

        Label {
            objectName: "couponTitle"
            Layout.fillWidth: true
            text: "Mã giảm giá: " + dialog.couponName
            font.pixelSize: StyleConfig.textSize
            font.bold: true
            wrapMode: Text.Wrap
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: StyleConfig.divider
        }
        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentHeight: entryList.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            PolicyDetailWidget {
                id: entryList
                objectName: "allEntries"
                width: parent.width
                entries: dialog.entries
            }
        }
    }
    footer: DialogButtonRow {
        ButtonSimpleWidget {
            objectName: "closeButton"
            text: StringConfig.close
            onClicked: dialog.close()
        }
    }
}
