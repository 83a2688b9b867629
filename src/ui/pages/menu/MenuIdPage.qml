import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// The menu screen: the category rail and the section list linked both ways, above the footer.
// The list reports its scroll offset; the section at the top becomes the rail's selection.
Item {
    id: page

    // The footer's cart piece asks for the cart sheet.
    signal cartRequested()
    // The bill, once the access code is accepted.
    signal checkoutRequested()
    // The rail's logo, after an accepted access code, asks for the More screen.
    signal moreRequested()

    // The wait after clearing the search before scrolling, so the list has rebuilt.
    property int searchResetDelay: 100
    readonly property var content: body.item

    // Scroll to rail: the section at the top of the list becomes the selected one.
    function followList() {
        const listSide = content ? content.listSide : null
        if (!listSide)
            return
        const offset = listSide.scrollOffset()
        const id = MenuIdNotifier.sections.positionIdentifier(offset)
        if (id !== "" && id !== "more" && id !== String(MenuIdNotifier.categoryIdView))
            MenuIdNotifier.updateCategoryViewId(parseInt(id))
        const row = MenuIdNotifier.rail.firstShownSubCategoryRow(
                        MenuIdNotifier.sections.visibleSectionIds(offset, listSide.list.height))
        if (row >= 0 && row !== content.followedRow) {
            content.followedRow = row
            content.rail.follow(row)
        }
    }

    // Rail to list: a search would hide the section, so it is cleared first.
    function showSection(sectionId) {
        if (!content)
            return
        if (MenuIdNotifier.keywordSearch !== "") {
            MenuIdNotifier.changeSearch("")
            content.listSide.search.clear()
            pendingJump.sectionId = sectionId
            pendingJump.restart()
            return
        }
        content.listSide.jumpTo(sectionId)
    }

    Timer {
        id: pendingJump
        property int sectionId: -1
        interval: page.searchResetDelay
        onTriggered: if (page.content) page.content.listSide.jumpTo(sectionId)
    }

    Timer {
        running: true
        interval: 0
        onTriggered: {
            if (!MenuIdNotifier.hasProducts && MenuIdNotifier.pageState !== MenuIdNotifier.ErrorLoading)
                MenuIdNotifier.reload()
        }
    }

    // The menu is built over several frames, its first screenful of rows included, so that no
    // frame stalls when it first shows; the skeleton stays up until it is ready.
    Loader {
        id: body
        anchors.fill: parent
        asynchronous: true
        active: MenuIdNotifier.pageState === MenuIdNotifier.Normal && MenuIdNotifier.hasCategories
        sourceComponent: menuView
    }
    Loader {
        anchors.fill: parent
        sourceComponent: {
            switch (MenuIdNotifier.pageState) {
            case MenuIdNotifier.Loading:
                return loadingView
            case MenuIdNotifier.ErrorLoading:
                return errorView
            default:
                if (!MenuIdNotifier.hasCategories)
                    return emptyView
                return body.status === Loader.Ready ? null : loadingView
            }
        }
    }

    Component {
        id: loadingView
        MenuIdLoadingWidget {}
    }
    Component {
        id: errorView
        AppErrorWidget {
            objectName: "menuError"
            message: MenuIdNotifier.errorMessage
            showLogout: true
            onRetry: MenuIdNotifier.reload()
            onLogoutConfirmed: MenuIdNotifier.logout()
        }
    }
    Component {
        id: emptyView
        EmptyWidget {
            objectName: "menuEmpty"
        }
    }
    Component {
        id: menuView
        ColumnLayout {
            objectName: "menuContent"
            property alias rail: rail
            property alias listSide: listSide
            property int followedRow: -1
            spacing: 0

            Connections {
                target: MenuIdNotifier.rail
                function onRebuilt() { followedRow = -1 }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 0
                MenuIdCategoriesWidget {
                    id: rail
                    objectName: "menuRail"
                    Layout.fillHeight: true
                    Layout.preferredWidth: parent.width / 4
                    onSectionRequested: sectionId => page.showSection(sectionId)
                    onInfoRequested: HomeDialogs.showInfoRestaurantDialog()
                    onMoreRequested: HomeDialogs.showConfirmCodeDialog(() => page.moreRequested())
                    onCheckoutRequested: HomeDialogs.showConfirmCodeDialog(() => page.checkoutRequested())
                }
                MenuIdListProductWidget {
                    id: listSide
                    objectName: "menuListSide"
                    Layout.fillHeight: true
                    Layout.fillWidth: true
                    onRefreshRequested: MenuIdNotifier.refreshWithNetworkCheck(page)
                    Connections {
                        target: listSide.list
                        function onContentYChanged() { page.followList() }
                    }
                }
            }
            MenuFooterWidget {
                objectName: "menuFooter"
                onCartRequested: page.cartRequested()
                Layout.fillWidth: true
            }
            // The page may be gone by the next turn (left at once).
            Timer {
                running: true
                interval: 0
                onTriggered: {
                    if (listSide && MenuIdNotifier.categoryIdView >= 0)
                        listSide.jumpTo(MenuIdNotifier.categoryIdView)
                }
            }
        }
    }

    // A reload empties the search; the field follows.
    Connections {
        target: MenuIdNotifier
        function onStateChanged() {
            if (page.content && page.content.listSide && MenuIdNotifier.keywordSearch === ""
                    && page.content.listSide.search.text.trim() !== "")
                page.content.listSide.search.clear()
        }
    }
}
