import QtQuick
import QtTest
import Zadirav
import ZadiravTest
import "layout.js" as Layout

// The menu screen as drawn on terminal screens: the rail on the left quarter, the list on the
// other three, the footer's halves, and dish boxes two to a row.
Item {
    id: root
    width: 1280
    height: 800

    DialogHost {
        anchors.fill: parent
    }
    Component {
        id: pageComponent
        MenuIdPage {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "MenuLayout"
        when: windowShown

        function dish(id, categoryId, name) {
            return { id: id, name: name, unit_price: "125000", category_id: categoryId }
        }
        function menu() {
            const categories = { data: { status: 200, data: [
                { id: 2, title: "Món chính", children: [{ id: 21, title: "Phở và bún truyền thống" }] },
                { id: 3, title: "Đồ uống giải khát mùa hè", children: [] }
            ] } }
            const products = [dish(1, 21, "Phở bò tái nạm gầu gân sách đặc biệt"), dish(2, 21, "Bún chả"),
                              dish(3, 3, "Trà đá"), dish(4, 3, "Nước ép dưa hấu")]
            return [JSON.stringify(categories), JSON.stringify({ data: { status: 200, data: products } })]
        }

        function init_data() {
            return Layout.screens()
        }
        function init() {
            TestBackend.reset()
            TestBackend.storeLogin(JSON.stringify({ status: 200, token: "t",
                                                    data: { id: 3, name: "Nguyễn Thị Lan Anh" } }))
            TestBackend.selectOrder(5, "A1,A2")
            TestBackend.addDish(JSON.stringify(dish(2, 21, "Bún chả")))
            HomeProviders.productsSelectingByOrder.refresh()
            const answers = menu()
            MenuIdNotifier.applyMenuAnswers(answers[0], answers[1])
        }
        function cleanup() {
            CustomStyle.updateStyle(1)
        }

        function showOn(data) {
            root.width = data.width
            root.height = data.height
            tryCompare(root.Window.window, "width", data.width)
            tryCompare(root.Window.window, "height", data.height)
            CustomStyle.updateStyle(data.style)
            const page = createTemporaryObject(pageComponent, root)
            // The menu is built over several frames; its geometry counts once it is complete
            // and laid out.
            tryVerify(() => page.content !== null)
            tryVerify(() => !Layout.polishPending(this, page))
            waitForRendering(page)
            return page
        }

        function test_railQuarterListThreeQuartersFooterBelow(data) {
            const page = showOn(data)
            const rail = findChild(page, "menuRail")
            const list = findChild(page, "menuListSide")
            const footer = findChild(page, "menuFooter")
            fuzzyCompare(rail.width, data.width / 4, 1)
            fuzzyCompare(list.width, data.width * 3 / 4, 1)
            compare(Layout.rect(list).x, Layout.rect(rail).right)
            compare(footer.height, 80)
            compare(Layout.rect(footer).bottom, data.height)
            compare(Layout.rect(rail).bottom, Layout.rect(footer).y)
            fuzzyCompare(findChild(page, "searchInput").width, data.width * 0.38, 1)

            const payment = findChild(rail, "paymentButton")
            fuzzyCompare(payment.width, rail.width * 0.85, 1)
            verify(Layout.inside(payment, rail), Layout.describe(payment))
            verify(!payment.contentItem.truncated, payment.text)
            compare(Layout.smallTargets(page), [])
            Layout.save(this, root, TestBackend.screenshotFolder(), "menu", data)
        }

        // A long rail scrolled to its end: its lines stop above "Thanh toán ngay".
        function test_longRailEndsAbovePayment(data) {
            const groups = []
            const dishes = []
            for (let g = 1; g <= 8; ++g) {
                const children = []
                for (let c = 0; c < 6; ++c) {
                    children.push({ id: g * 100 + c, title: "Nhóm " + g + " mục " + c })
                    dishes.push(dish(g * 100 + c, g * 100 + c, "Món " + g + "." + c))
                }
                groups.push({ id: g, title: "Danh mục " + g, children: children })
            }
            MenuIdNotifier.applyMenuAnswers(JSON.stringify({ data: { status: 200, data: groups } }),
                                            JSON.stringify({ data: { status: 200, data: dishes } }))
            const page = showOn(data)
            const rail = findChild(page, "menuRail")
            const railList = findChild(rail, "railList")
            const payment = findChild(rail, "paymentButton")
            // The last group open, its last sub-section selected.
            MenuIdNotifier.updateCategoryViewId(805)
            tryVerify(() => railList.count === 8 + 6)
            railList.positionViewAtEnd()
            waitForRendering(rail)
            verify(railList.clip)
            verify(Layout.rect(railList).bottom <= Layout.rect(payment).y + 0.5,
                   Layout.describe(railList) + " reaches " + Layout.describe(payment))
            const last = railList.itemAtIndex(railList.count - 1)
            verify(Layout.inside(last, railList), Layout.describe(last))
            verify(!Layout.overlap(last, payment), Layout.describe(last))
            compare(Layout.smallTargets(rail), [])
            Layout.save(this, root, TestBackend.screenshotFolder(), "menu_long_rail", data)
        }

        function test_footerHalves(data) {
            const page = showOn(data)
            const footer = findChild(page, "menuFooter")
            const waiter = findChild(footer, "waiterPiece")
            const orderSide = findChild(footer, "orderSide")
            fuzzyCompare(waiter.width, data.width / 2, 1)
            fuzzyCompare(orderSide.width, data.width / 2, 1)
            compare(Layout.rect(orderSide).x, Layout.rect(waiter).right)
            const orderPiece = findChild(footer, "orderPiece")
            const cartPiece = findChild(footer, "cartPiece")
            verify(Layout.inside(orderPiece, orderSide) && Layout.inside(cartPiece, orderSide))
            verify(!Layout.overlap(orderPiece, cartPiece))
            tryCompare(findChild(waiter, "waiterLabel"), "text", "Phục vụ: Nguyễn Thị Lan Anh")
            verify(!findChild(waiter, "waiterLabel").truncated)
            verify(!findChild(orderPiece, "orderLabel").truncated)

            // "Hãy Gọi Món" over the top of the cart piece, clear of the badge and the amount.
            const call = findChild(cartPiece, "callToOrder")
            tryCompare(call, "visible", true)
            const badge = findChild(cartPiece, "badge")
            verify(Layout.inside(call, cartPiece), Layout.describe(call))
            verify(Layout.inside(badge, cartPiece), Layout.describe(badge))
            verify(!Layout.overlap(call, badge), Layout.describe(call) + " covers " + Layout.describe(badge))
            verify(!Layout.overlap(call, findChild(cartPiece, "amountLabel")))
        }

        function test_dishBoxesTwoToARow(data) {
            const page = showOn(data)
            const list = findChild(page, "sectionList")
            const boxes = []
            const collect = item => {
                if (item.objectName === "dishBox" && item.visible)
                    boxes.push(item)
                for (let i = 0; i < item.children.length; ++i)
                    collect(item.children[i])
            }
            for (let row = 0; row < 4; ++row)
                if (list.itemAtIndex(row))
                    collect(list.itemAtIndex(row))
            verify(boxes.length >= 2, "boxes drawn: " + boxes.length)
            for (const box of boxes) {
                fuzzyCompare(box.width / box.height, 2.2, 0.01)
                verify(box.width >= list.width * 0.45, Layout.describe(box))
                verify(Layout.inside(box, list), Layout.describe(box))
                for (const name of ["plusButton", "priceLabel"]) {
                    const part = findChild(box, name)
                    verify(Layout.inside(part, box), name + ": " + Layout.describe(part))
                }
            }
            verify(!Layout.overlap(boxes[0], boxes[1]))
        }

        // The row model places the rows (scroll offsets, section jumps); what each row draws
        // stays inside the height the model gave it.
        function test_rowsDrawnWhereTheModelPutsThem(data) {
            const page = showOn(data)
            const list = findChild(page, "sectionList")
            const sections = MenuIdNotifier.sections
            const first = list.itemAtIndex(0)
            for (let row = 0; row < 4; ++row) {
                const item = list.itemAtIndex(row)
                fuzzyCompare(item.y - first.y, sections.rowOffset(row), 0.5)
                fuzzyCompare(item.height, sections.rowOffset(row + 1) - sections.rowOffset(row), 0.5)
                const drawn = []
                const collect = part => {
                    if (!part.visible)
                        return
                    if (part.objectName === "dishBox" || part instanceof TitleSubCategory)
                        drawn.push(part)
                    for (let i = 0; i < part.children.length; ++i)
                        collect(part.children[i])
                }
                collect(item)
                verify(drawn.length > 0, "row " + row)
                for (const part of drawn)
                    verify(Layout.inside(part, item), "row " + row + ": " + Layout.describe(part))
            }
        }
    }
}
