import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic
import QtTest
import Zadirav
import ZadiravTest
import "layout.js" as Layout

// The cart as drawn on terminal screens: the collection on the left two thirds, the totals on
// the right third, and every line's controls on screen.
Item {
    id: root
    width: 1280
    height: 800

    DialogHost {
        anchors.fill: parent
    }
    CartPage {
        id: cart
    }

    TestCase {
        name: "CartLayout"
        when: windowShown

        function find(name) {
            return findChild(cart.contentItem, name)
        }
        function dish(id, name, price) {
            return JSON.stringify({ id: id, name: name, unit_price: price, category_id: 1 })
        }
        function billLine(id, name, quantity) {
            return { id: id, quantity: quantity, unit_price: "30000", name: name, unit: "Ly", tax: 0,
                     total_ordered: 30000 * quantity, quantity_cancel: 0 }
        }

        function init_data() {
            return Layout.screens()
        }
        function init() {
            TestBackend.reset()
            TestBackend.answer("/v1/orders-for-table", 200, JSON.stringify({ status: 200, data: [
                { id: 41, order_item: [billLine(5, "Cà phê sữa đá Sài Gòn", 2), billLine(6, "Trà đào cam sả", 1)] }
            ] }))
            TestBackend.selectOrder(41, "A3")
            TestBackend.addDish(dish(1, "Phở bò tái nạm gầu gân sách đặc biệt", "85000"))
            TestBackend.addDish(dish(1, "Phở bò tái nạm gầu gân sách đặc biệt", "85000"))
            TestBackend.addDish(dish(2, "Trà đá", "5000"))
            HomeProviders.productsSelectingByOrder.refresh()
        }
        function cleanup() {
            cart.close()
            tryCompare(cart, "visible", false)
            CustomStyle.updateStyle(1)
        }

        function openOn(data) {
            root.width = data.width
            root.height = data.height
            tryCompare(root.Window.window, "width", data.width)
            // Popups take the overlay's size, which follows the window a little later.
            tryCompare(T.Overlay.overlay, "width", data.width)
            tryCompare(T.Overlay.overlay, "height", data.height)
            tryCompare(root.Window.window, "height", data.height)
            CustomStyle.updateStyle(data.style)
            cart.open()
            tryVerify(() => find("cartBody") && find("cartBody").visible)
            tryVerify(() => find("collectedList").count === 2)
            waitForRendering(cart.contentItem)
        }

        function test_collectionTakesTwoThirds(data) {
            openOn(data)
            compare(cart.width, data.width)
            fuzzyCompare(cart.height, data.height * 0.9, 1)
            const body = find("cartBody")
            const collection = find("collectionColumn")
            const summary = find("summaryColumn")
            verify(collection.width >= body.width / 2, Layout.describe(collection))
            fuzzyCompare(collection.width, body.width * 2 / 3, 2)
            verify(Layout.rect(summary).x >= Layout.rect(collection).right, Layout.describe(summary))
            verify(Layout.inside(summary, body), Layout.describe(summary))

            // Tab titles whole, amounts inside the summary, "Gọi món" 0.85 of it.
            verify(!find("collectedTab").contentItem.truncated, find("collectedTab").text)
            // The chosen tab's title readable on its background in both palettes.
            verify(!Qt.colorEqual(find("collectedTab").contentItem.color, find("collectedTab").background.color))
            verify(!find("orderedTab").contentItem.truncated, find("orderedTab").text)
            for (const name of ["collectedTotal", "orderedTotal", "paymentTotal"]) {
                const amount = findChild(find(name), "amount")
                verify(Layout.inside(amount, summary), Layout.describe(amount))
            }
            const order = find("orderButton")
            verify(order.visible)
            fuzzyCompare(order.width, summary.width * 0.85, 1)
            verify(Layout.inside(order, summary), Layout.describe(order))
            compare(Layout.smallTargets(cart.contentItem), [])
            Layout.save(this, root, TestBackend.screenshotFolder(), "cart_collected", data)
        }

        function test_everyLineShowsItsControls(data) {
            openOn(data)
            const list = find("collectedList")
            const collection = find("collectionColumn")
            for (let row = 0; row < list.count; ++row) {
                const line = list.itemAtIndex(row)
                verify(Layout.inside(line, collection), Layout.describe(line))
                // The picture: a fifth of the screen's width.
                fuzzyCompare(findChild(line, "linePicture").width, data.width * 0.2, 1)
                for (const name of ["addButton", "count", "minusButton"]) {
                    const control = findChild(line, name)
                    verify(Layout.inside(control, line), name + ": " + Layout.describe(control))
                    verify(control.width >= (name === "count" ? 1 : 48), name)
                }
                const label = findChild(line, "lineName")
                verify(label.width >= 200, Layout.describe(label))
                verify(!label.truncated, label.text)
            }

            mouseClick(find("orderedTab"))
            tryVerify(() => find("orderedList").count === 2)
            waitForRendering(cart.contentItem)
            const ordered = find("orderedList")
            for (let row = 0; row < ordered.count; ++row) {
                const line = ordered.itemAtIndex(row)
                verify(Layout.inside(line, collection), Layout.describe(line))
                verify(!findChild(line, "lineName").truncated, findChild(line, "lineName").text)
                verify(Layout.inside(findChild(line, "lineQuantity"), line))
            }
            compare(Layout.smallTargets(cart.contentItem), [])
            Layout.save(this, root, TestBackend.screenshotFolder(), "cart_ordered", data)
        }
    }
}
