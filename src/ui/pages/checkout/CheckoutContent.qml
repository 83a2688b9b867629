import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// The checkout's body: the title bar, then by the bill's state the loading, error or empty
// view, or the bill (3 shares of the width) beside the tabs (2 shares).
Item {
    id: root

    readonly property alias checkout: model

    signal closeRequested()

    CheckoutViewModel {
        id: model
        onPaid: root.closeRequested()
        onOrderClosed: root.closeRequested()
        onCreateCustomerRequested: phone => createCustomerComponent.createObject(root, {
            checkout: model, phone: phone }).open()
    }

    // The bill is fetched after the first frame.
    Timer {
        running: true
        interval: 0
        onTriggered: model.refresh()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: StyleConfig.spacing
            Label {
                objectName: "checkoutTitle"
                Layout.fillWidth: true
                text: model.title
                elide: Text.ElideRight
                font.pixelSize: StyleConfig.sp(18)
                font.bold: true
            }
            RoundButton {
                objectName: "closeButton"
                text: "✕"
                implicitWidth: StyleConfig.touchSize
                implicitHeight: StyleConfig.touchSize
                Accessible.name: StringConfig.close
                onClicked: root.closeRequested()
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            AppLoadingSimpleWidget {
                objectName: "checkoutLoading"
                anchors.fill: parent
                visible: model.pageState === CheckoutViewModel.Loading
                text: StringConfig.loading
            }
            AppErrorWidget {
                objectName: "checkoutError"
                anchors.fill: parent
                visible: model.pageState === CheckoutViewModel.LoadingError
                onRetry: model.refresh()
            }
            EmptyWidget {
                objectName: "checkoutEmpty"
                anchors.fill: parent
                visible: model.pageState === CheckoutViewModel.Normal && model.lineCount === 0
            }

            Item {
                id: body
                objectName: "checkoutBody"
                anchors.fill: parent
                visible: model.pageState === CheckoutViewModel.Normal && model.lineCount > 0

                // Qt 6.4 layouts have no stretch factor: the shares are computed here.
                readonly property real shared: width - divider.width

                CheckoutBillWidget {
                    id: bill
                    objectName: "billPanel"
                    x: 0
                    width: body.shared * 3 / 5
                    height: parent.height
                    checkout: model
                }
                Rectangle {
                    id: divider
                    x: bill.width
                    width: 1
                    height: parent.height
                    color: StyleConfig.divider
                }
                // Shrinks above the on-screen keyboard (the sheet ends at the window's bottom), so
                // the points typed and "Áp dụng" stay in view; the bill stays whole behind it.
                CheckoutTabsWidget {
                    objectName: "tabsPanel"
                    x: divider.x + divider.width
                    width: body.shared * 2 / 5
                    height: parent.height - ScreenKeyboard.height
                    checkout: model
                }
            }
        }
    }

    Component {
        id: createCustomerComponent
        CreateCustomerDialog {}
    }
}
