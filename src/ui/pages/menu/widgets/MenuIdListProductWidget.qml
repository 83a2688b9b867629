import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Window
import Zadirav

// The search field over the section list. The list is one virtualised view over the menu's rows;
// every offset it works with comes from the row model, never from the laid-out rows.
Rectangle {
    id: root

    readonly property alias list: list
    readonly property alias search: search
    // Screen height, for the end marker (60 % of it).
    property real screenHeight: Window.window ? Window.window.height : height

    signal refreshRequested()

    color: CustomStyle.bgListProduct

    // The list's scroll offset from the top of its first row, in the row model's terms.
    function scrollOffset() {
        const row = list.indexAt(list.width / 2, list.contentY)
        const item = row >= 0 ? list.itemAtIndex(row) : null
        if (!item)
            return list.contentY - list.originY
        return MenuIdNotifier.sections.rowOffset(row) + (list.contentY - item.y)
    }

    // Shows the section at the top, or scrolls as far as the list goes.
    function jumpTo(sectionId) {
        const sections = MenuIdNotifier.sections
        const target = sections.jumpTarget(String(sectionId), list.height)
        if (target < 0)
            return
        const row = sections.rowAt(target)
        list.positionViewAtIndex(row, ListView.Beginning)
        list.contentY += target - sections.rowOffset(row)
        list.returnToBounds()
    }

    Binding {
        target: MenuIdNotifier.sections
        property: "listWidth"
        value: list.width
    }
    Binding {
        target: MenuIdNotifier.sections
        property: "endMarkerHeight"
        value: root.screenHeight * 0.6
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        SearchInputWidget {
            id: search
            objectName: "searchInput"
            Layout.preferredWidth: (root.Window.window ? root.Window.window.width : root.width) * 0.38
            Layout.topMargin: 8
            Layout.leftMargin: 12
            onSearchChanged: keyword => MenuIdNotifier.changeSearch(keyword)
        }

        RefreshDataWidget {
            Layout.fillWidth: true
            Layout.fillHeight: true
            flickable: list
            onRefresh: root.refreshRequested()

            ListView {
                id: list
                objectName: "sectionList"
                anchors.fill: parent
                clip: true
                reuseItems: true
                model: MenuIdNotifier.sections

                delegate: Item {
                    id: row
                    required property int kind
                    required property real rowHeight
                    required property string title
                    required property var dishes

                    width: ListView.view.width
                    height: rowHeight

                    TitleSubCategory {
                        visible: row.kind === MenuListModel.Title
                        x: 0
                        y: MenuGeometry.titleGap
                        title: row.title
                    }
                    MenuDishRowWidget {
                        anchors.fill: parent
                        visible: row.kind === MenuListModel.Dishes
                        dishes: row.kind === MenuListModel.Dishes ? row.dishes : []
                    }
                    MenuEndMarkerWidget {
                        anchors.fill: parent
                        visible: row.kind === MenuListModel.End
                        nothingFound: MenuIdNotifier.sections.nothingFound
                    }
                }
            }
        }
    }
}
