import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic
import QtTest
import Zadirav
import ZadiravTest
import "layout.js" as Layout

// Dishes whose sending waits for the server's answer, as drawn where the waiter looks: the
// footer counts them apart from the collected ones and keeps calling to order, the order's
// piece and its line in the order list carry a mark. While the bill is read again the
// ordered amount stays, quietly marked.
Item {
    id: root
    width: 1280
    height: 800

    DialogHost {
        id: host
        anchors.fill: parent
    }
    HomeDialogHost {
        id: homeDialogs
    }
    MenuFooterWidget {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: implicitHeight
    }

    TestCase {
        name: "WaitingDishesLayout"
        when: windowShown

        readonly property string billPath: "/v1/orders-for-table"

        function dish(id, name, price, portions) {
            return { id: id, name: name, unit_price: price, category_id: 1, printer_type: 2,
                     number_selecting: portions }
        }
        function billLine(id, name, quantity) {
            return { id: id, quantity: quantity, unit_price: "50000", name: name, unit: "Phần",
                     tax: 0, total_ordered: 50000 * quantity, quantity_cancel: 0 }
        }
        function order(id, name) {
            return { id: id, name: name, misc: "DH" + id }
        }
        function showOn(data) {
            root.width = data.width
            root.height = data.height
            tryCompare(root.Window.window, "width", data.width)
            tryCompare(T.Overlay.overlay, "width", data.width)
            tryCompare(T.Overlay.overlay, "height", data.height)
            tryCompare(root.Window.window, "height", data.height)
            CustomStyle.updateStyle(data.style)
        }

        function init_data() {
            return Layout.screens()
        }
        function init() {
            TestBackend.reset()
            HomeViewModel.homeOpened()
            TestBackend.answer(billPath, 200, JSON.stringify({ status: 200, data: [
                { id: 41, order_item: [billLine(5, "Cà phê sữa đá", 2)] }
            ] }))
            TestBackend.answer("/v2/list-table-using", 200, JSON.stringify({ status: 200, data: {
                not_use: [], using: [], user_using: [order(41, "A3"), order(42, "B1")] } }))
            TestBackend.selectOrder(41, "A3")
            tryVerify(() => HomeProviders.productCheckout.hasData)
            // A sending whose answer was lost: its dishes are in flight, not collected.
            TestBackend.keepSending("order", 41, "k-1", JSON.stringify({
                products: [dish(1, "Phở bò tái", "50000", 2)], note: "", total: 100000 }))
            HomeProviders.productsSelectingByOrder.refresh()
        }
        function cleanup() {
            if (homeDialogs.lastDialog)
                homeDialogs.lastDialog.close()
            tryCompare(homeDialogs, "lastDialog", null)
            CustomStyle.updateStyle(1)
        }

        function test_footerCountsDishesInFlightApart(data) {
            showOn(data)
            const waiting = findChild(footer, "waitingLabel")
            tryCompare(waiting, "text", "1 món đang chờ máy chủ")
            verify(waiting.visible && !waiting.truncated)
            compare(findChild(footer, "badgeText").text, "0")
            verify(findChild(footer, "callToOrder").visible)
            compare(findChild(footer, "amountLabel").text, AppConfig.currencyFormat(100000))
            const mark = findChild(footer, "orderWaitingMark")
            verify(mark.visible)
            const cart = findChild(footer, "cartPiece")
            for (const item of [waiting, mark, findChild(footer, "amountLabel")])
                verify(Layout.inside(item, footer), Layout.describe(item))
            verify(Layout.inside(waiting, cart), Layout.describe(waiting))
            waitForRendering(footer)
            Layout.save(this, root, TestBackend.screenshotFolder(), "footer_waiting", data)
        }

        function test_orderListMarksTheWaitingOrder(data) {
            showOn(data)
            HomeDialogs.showOrderOptionDialog()
            tryVerify(() => homeDialogs.lastDialog !== null && homeDialogs.lastDialog.opened)
            const box = findChild(homeDialogs.lastDialog.contentItem, "orderBox")
            tryVerify(() => box.count === 2)
            compare(box.displayText, "A3 · đang chờ máy chủ")
            box.popup.open()
            tryVerify(() => box.popup.opened)
            tryVerify(() => Layout.named(box.popup.contentItem, "orderEntry").length === 2)
            const texts = Layout.named(box.popup.contentItem, "orderEntry").map(e => e.text)
            compare(texts, ["A3 · đang chờ máy chủ", "B1"])
            waitForRendering(box.popup.contentItem)
            compare(Layout.smallTargets(box.popup.contentItem), [])
            Layout.save(this, root, TestBackend.screenshotFolder(), "order_list_waiting", data)
            box.popup.close()
        }

        // A re-read that hangs: the last amount stays, never 0 ₫, marked while it runs.
        function test_orderedAmountStaysWhileReadAgain(data) {
            showOn(data)
            const amount = findChild(footer, "amountLabel")
            const mark = findChild(footer, "refreshingMark")
            tryCompare(amount, "text", AppConfig.currencyFormat(100000))
            tryCompare(mark, "opacity", 0)
            let seen = []
            const record = () => seen.push(amount.text)
            amount.textChanged.connect(record)
            TestBackend.hangNext()
            HomeProviders.productCheckout.refresh()
            tryVerify(() => mark.opacity > 0)
            compare(amount.text, AppConfig.currencyFormat(100000))
            waitForRendering(footer)
            Layout.save(this, root, TestBackend.screenshotFolder(), "footer_refreshing", data)
            TestBackend.release(200, JSON.stringify({ status: 200, data: [
                { id: 41, order_item: [billLine(5, "Cà phê sữa đá", 3)] } ] }))
            tryCompare(amount, "text", AppConfig.currencyFormat(150000))
            tryCompare(mark, "opacity", 0)
            amount.textChanged.disconnect(record)
            verify(!seen.includes(AppConfig.currencyFormat(0)), seen)
        }
    }
}
