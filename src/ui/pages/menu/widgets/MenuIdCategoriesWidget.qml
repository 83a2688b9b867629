import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// The rail: the restaurant's logo (tap: restaurant information; long press: More behind the
// access code), the categories, and "Thanh toán ngay" (long press: checkout behind the code).
Rectangle {
    id: root

    // Tap on a line that shows a section: the page resets the search and scrolls there.
    signal sectionRequested(int sectionId)
    signal infoRequested()
    signal moreRequested()
    signal checkoutRequested()

    readonly property alias railList: list

    color: CustomStyle.bgMenu

    // Brings a rail line into view, 0.8 of the way down the rail.
    function follow(row) {
        const item = list.itemAtIndex(row)
        const lineTop = item ? item.y : row * 56
        const lineHeight = item ? item.height : 56
        const target = lineTop - 0.8 * (list.height - lineHeight)
        followAnimation.to = Math.max(0, Math.min(target, Math.max(0, list.contentHeight - list.height)))
        followAnimation.restart()
    }

    NumberAnimation {
        id: followAnimation
        target: list
        property: "contentY"
        duration: 1200
        easing.type: Easing.OutCubic
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            objectName: "railHeader"
            Layout.fillWidth: true
            Layout.preferredHeight: 160
            Accessible.role: Accessible.Button
            Accessible.name: StringConfig.restaurant
            Accessible.onPressAction: root.infoRequested()

            readonly property var login: AppState.userInfo.hasData ? AppState.userInfo.data : null
            readonly property string logo: login && login.restaurant ? (login.restaurant.logo || "") : ""

            ImageWidget {
                anchors.fill: parent
                visible: parent.login !== null
                source: parent.logo
                fillMode: Image.PreserveAspectFit
                errorSource: "qrc:/assets/images/logo.png"
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.infoRequested()
                onPressAndHold: root.moreRequested()
            }
        }

        ListView {
            id: list
            objectName: "railList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: MenuIdNotifier.rail
            boundsBehavior: Flickable.StopAtBounds

            Connections {
                target: MenuIdNotifier.rail
                function onRebuilt() {
                    followAnimation.stop()
                    list.positionViewAtBeginning()
                }
            }

            delegate: ItemDelegate {
                id: line
                required property int kind
                required property int itemId
                required property string title
                required property bool selected
                required property bool expanded

                width: ListView.view.width
                height: 56
                leftPadding: kind === MenuRailModel.SubCategory ? 28 : 12
                Accessible.name: title
                background: Rectangle {
                    color: line.selected ? CustomStyle.bgLineMenu : "transparent"
                }
                contentItem: RowLayout {
                    spacing: 4
                    Label {
                        Layout.fillWidth: true
                        text: line.title
                        maximumLineCount: 1
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 8
                        font.pixelSize: StyleConfig.sp(16)
                        font.weight: line.kind === MenuRailModel.SubCategory
                                     ? (line.selected ? Font.Bold : Font.Medium) : Font.DemiBold
                        color: line.kind === MenuRailModel.Group ? CustomStyle.tcMenuParent
                             : line.selected ? "white" : CustomStyle.tcMenuUnSelect
                    }
                    Label {
                        visible: line.kind === MenuRailModel.Group
                        text: line.expanded ? "▴" : "▾"
                        font.pixelSize: 20
                        color: line.expanded ? CustomStyle.bgIconMenu : CustomStyle.bgIconMenuCollapsed
                    }
                }
                onClicked: {
                    if (kind !== MenuRailModel.Group) {
                        root.sectionRequested(itemId)
                        return
                    }
                    const first = MenuIdNotifier.rail.toggleGroup(itemId)
                    if (first >= 0)
                        root.sectionRequested(first)
                }
            }
        }

        ButtonMainWidget {
            objectName: "paymentButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            widthFactor: 0.85
            text: "Thanh toán ngay"
            backgroundColor: CustomStyle.bgButtonPayment
            textColor: "white"
            onClicked: Dialogs.showMessage("Vui lòng gọi phục vụ để thực hiện thanh toán", StringConfig.payment)
            onPressAndHold: {
                if (!HomeNotifier.hasOrderSelect) {
                    Dialogs.showMessage(StringConfig.noTableOrderSelected)
                    return
                }
                root.checkoutRequested()
            }
        }
    }
}
