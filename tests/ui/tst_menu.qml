import QtQuick
import QtTest
import Zadirav

Item {
    id: root
    width: 1280
    height: 800

    readonly property string categories: JSON.stringify({ data: { status: 200, data: [
        { id: 2, title: "Món chính", children: [{ id: 21, title: "Phở" }, { id: 22, title: "Cơm" }] },
        { id: 3, title: "Đồ uống", children: [] },
        { id: 4, title: "Tráng miệng" }
    ] } })

    function dish(id, categoryId, name, extra) {
        const d = { id: id, name: name, unit_price: "25000", category_id: categoryId }
        for (const key in extra)
            d[key] = extra[key]
        return d
    }

    function products() {
        const list = [dish(1, 2, "Món ẩn")]
        for (let i = 0; i < 8; ++i) {
            list.push(dish(100 + i, 21, "Phở " + i))
            list.push(dish(200 + i, 22, "Cơm " + i))
            list.push(dish(300 + i, 3, "Trà " + i))
            list.push(dish(400 + i, 4, "Chè " + i))
        }
        list.push(dish(500, 4, "Bánh flan", { description: "<p>Ngon <b>lắm</b></p>" }))
        return JSON.stringify({ data: { status: 200, data: list } })
    }

    Component {
        id: pageComponent
        MenuIdPage {
            width: root.width
            height: root.height
            searchResetDelay: 1
        }
    }

    TestCase {
        id: test
        name: "MenuScreen"
        when: windowShown

        function createPage() {
            const page = createTemporaryObject(pageComponent, root)
            verify(page)
            // A loaded menu is built over several frames.
            if (MenuIdNotifier.pageState === MenuIdNotifier.Normal && MenuIdNotifier.hasCategories)
                tryVerify(() => page.content !== null)
            return page
        }

        function sectionList(page) {
            const list = findChild(page, "sectionList")
            verify(list)
            return list
        }

        function init() {
            MenuIdNotifier.applyMenuAnswers(root.categories, root.products())
        }

        function test_opensWithTheFirstSubCategorySelected() {
            const page = createPage()
            verify(findChild(page, "menuContent"))
            compare(MenuIdNotifier.categoryIdView, 21)
            const rail = findChild(page, "railList")
            tryVerify(() => rail.itemAtIndex(1) !== null)
            compare(rail.itemAtIndex(0).expanded, true)
            compare(rail.itemAtIndex(1).title, "Phở")
            compare(rail.itemAtIndex(1).selected, true)
            // The dish under the parent category is nowhere in the list.
            const sections = MenuIdNotifier.sections
            for (let row = 0; row < sections.rowCount(); ++row)
                verify(JSON.stringify(sections.data(sections.index(row, 0), 261 /* dishes */)).indexOf("Món ẩn") < 0)
        }

        function test_scrollingMovesTheRailSelection() {
            const page = createPage()
            const list = sectionList(page)
            // The end of Phở's section: 1 title + 4 rows of boxes.
            const target = MenuIdNotifier.sections.jumpTarget("22", list.height)
            verify(target > 0)
            // A flick moves the list a little per frame, never past its end.
            const steps = Math.ceil(target / 40) + 1
            for (let step = 0; step < steps && page.content.listSide.scrollOffset() <= target; ++step)
                list.contentY += 40
            verify(page.content.listSide.scrollOffset() > target)
            tryCompare(MenuIdNotifier, "categoryIdView", 22)
            // The end marker never becomes the selection.
            list.positionViewAtEnd()
            wait(0)
            verify(MenuIdNotifier.categoryIdView !== -1)
        }

        function test_railTapClearsTheSearchAndShowsTheSection() {
            const page = createPage()
            const search = findChild(page, "searchInput")
            search.text = "  pizza "
            compare(MenuIdNotifier.keywordSearch, "pizza")
            compare(MenuIdNotifier.sections.visibleSectionCount, 0)
            compare(MenuIdNotifier.sections.rowCount(), 1) // only the end marker

            const rail = findChild(page, "railList")
            tryVerify(() => rail.itemAtIndex(4) !== null)
            const line = rail.itemAtIndex(4)
            compare(line.title, "Tráng miệng")
            mouseClick(line)
            compare(search.text, "")
            compare(MenuIdNotifier.keywordSearch, "")
            tryCompare(MenuIdNotifier, "categoryIdView", 4)
            const list = sectionList(page)
            const sections = MenuIdNotifier.sections
            compare(sections.positionIdentifier(page.content.listSide.scrollOffset()), "4")
        }

        function test_searchClearButtonEmptiesTheField() {
            const page = createPage()
            const search = findChild(page, "searchInput")
            search.text = "Trà"
            compare(MenuIdNotifier.sections.visibleSectionCount, 1)
            mouseClick(findChild(search, "searchClear"))
            compare(search.text, "")
            compare(MenuIdNotifier.sections.visibleSectionCount, 4)
        }

        function test_dishBoxShowsPriceAndOnlyPlusWithoutCart() {
            const page = createPage()
            const list = sectionList(page)
            tryVerify(() => list.itemAtIndex(1) !== null)
            const row = list.itemAtIndex(1)
            const price = findChild(row, "priceLabel")
            compare(price.text, AppConfig.currencyFormat(25000))
            const plus = findChild(row, "plusButton")
            compare(plus.visible, true)
            compare(plus.Accessible.name, "Thêm")
            // Not in the cart: no count and no minus.
            compare(findChild(row, "minusButton").visible, false)
            compare(findChild(row, "countLabel").visible, false)
        }

        function test_detailShowsTheDescriptionAsHtml() {
            const page = createPage()
            const detail = createTemporaryObject(Qt.createComponent("qrc:/Zadirav/ui/pages/menu/widgets/DetailProductWidget.qml"),
                                                 root, { productId: 500 })
            verify(detail)
            detail.open()
            tryCompare(detail, "opened", true)
            compare(findChild(detail.contentItem, "detailName").text, "BÁNH FLAN")
            const description = findChild(detail.contentItem, "detailDescription")
            compare(description.visible, true)
            compare(description.textFormat, Text.RichText)
            verify(description.text.indexOf("<b>lắm</b>") >= 0)
            mouseClick(findChild(detail.contentItem, "closeButton"))
            tryCompare(detail, "visible", false)
        }

        function test_badMenuShowsTheErrorView() {
            MenuIdNotifier.applyMenuAnswers(JSON.stringify({ data: { status: 200, data: [{ id: 9 }] } }),
                                            root.products())
            const page = createPage()
            compare(MenuIdNotifier.pageState, MenuIdNotifier.ErrorLoading)
            const error = findChild(page, "menuError")
            verify(error)
            compare(error.showLogout, true)
            compare(findChild(error, "errorMessage").text, "Có lỗi xảy ra, vui lòng thử lại")
            verify(findChild(error, "retryButton").visible)
            verify(findChild(error, "logoutButton").visible)
        }

        function test_emptyCategoriesShowTheEmptyView() {
            MenuIdNotifier.applyMenuAnswers(JSON.stringify({ data: { status: 200, data: [] } }), root.products())
            const page = createPage()
            compare(MenuIdNotifier.pageState, MenuIdNotifier.Normal)
            verify(findChild(page, "menuEmpty"))
            verify(!findChild(page, "menuContent"))
        }
    }
}
