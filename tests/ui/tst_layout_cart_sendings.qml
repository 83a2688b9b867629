import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic
import QtTest
import Zadirav
import ZadiravTest
import "layout.js" as Layout

// The cart with dishes in flight and a ticket no printer took, as drawn on terminal screens:
// the waiting group above the collection with its "Gửi lại", the unprinted ticket above the
// ordered dishes with its "In lại phiếu".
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
        name: "CartSendingsLayout"
        when: windowShown

        function find(name) {
            return findChild(cart.contentItem, name)
        }
        function dish(id, name, price, portions) {
            return { id: id, name: name, unit_price: price, category_id: 1, printer_type: 2,
                     number_selecting: portions }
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
                { id: 41, order_item: [billLine(5, "Cà phê sữa đá Sài Gòn", 2)] }
            ] }))
            TestBackend.selectOrder(41, "A3")
            TestBackend.addDish(JSON.stringify(dish(2, "Trà đá", "5000", 1)))
            // The ticket first: settling a sending drops the order's kept sending of its kind.
            TestBackend.keepUnprintedTicket("order", 41, "k-0", JSON.stringify({
                order: { id: 41, name: "A3", misc: "DH41" }, print_status: 2, times_order: 1,
                printers: [{ ip: "127.0.0.1", port: 9100, type: 2 }], order_note: "",
                products: [dish(5, "Cà phê sữa đá Sài Gòn", "30000", 2)],
                time: "2026-12-16T19:42:05.000" }))
            TestBackend.keepSending("order", 41, "k-1", JSON.stringify({
                products: [dish(1, "Phở bò tái nạm gầu gân sách đặc biệt", "85000", 2)],
                note: "ít cay", total: 170000 }))
            HomeProviders.productsSelectingByOrder.refresh()
        }
        function cleanup() {
            cart.close()
            tryCompare(cart, "visible", false)
        }

        function openOn(data) {
            root.width = data.width
            root.height = data.height
            tryCompare(root.Window.window, "width", data.width)
            // Popups take the overlay's size, which follows the window a little later.
            tryCompare(T.Overlay.overlay, "width", data.width)
            tryCompare(T.Overlay.overlay, "height", data.height)
            tryCompare(root.Window.window, "height", data.height)
            cart.open()
            tryVerify(() => find("cartBody") && find("cartBody").visible)
            tryVerify(() => find("collectedList").count === 1)
            waitForRendering(cart.contentItem)
        }

        function test_dishesInFlightAreTheirOwnGroup(data) {
            openOn(data)
            const waiting = find("waitingSendings")
            const collection = find("collectionColumn")
            verify(waiting.visible)
            verify(Layout.inside(waiting, collection), Layout.describe(waiting))
            compare(findChild(waiting, "waitingTitle").text, "Đang chờ máy chủ xác nhận")
            // No answer here has shown a key yet: nothing promises what only keys can do.
            const advice = findChild(waiting, "waitingAdvice")
            verify(advice.text.includes("máy xem hoá đơn trước"), advice.text)
            verify(Layout.inside(advice, waiting), Layout.describe(advice))
            const resend = findChild(waiting, "resendButton")
            verify(resend.visible && resend.height >= 44 && resend.width >= 44)
            verify(Layout.inside(resend, waiting), Layout.describe(resend))
            // Not collected: neither counted nor in the collected total.
            compare(find("collectedTab").text, "Món đang chọn (1)")
            compare(cart.cart.collectedTotalText, AppConfig.currencyFormat(5000))
            // The collected line stays below the group, whole.
            const line = find("collectedList").itemAtIndex(0)
            verify(Layout.rect(line).y >= Layout.rect(waiting).bottom, Layout.describe(line))
            compare(Layout.smallTargets(cart.contentItem), [])
            Layout.save(this, root, TestBackend.screenshotFolder(), "cart_in_flight", data)
        }

        function test_unprintedTicketIsMarkedOnTheOrder(data) {
            openOn(data)
            mouseClick(find("orderedTab"))
            tryVerify(() => find("orderedList").count === 1)
            const tickets = find("unprintedTickets")
            verify(tickets.visible)
            const ticket = findChild(tickets, "unprintedTicket")
            verify(Layout.inside(ticket, find("collectionColumn")), Layout.describe(ticket))
            const warning = findChild(ticket, "reprintWarning")
            verify(warning.visible && Layout.inside(warning, ticket), Layout.describe(warning))
            const button = findChild(ticket, "printAgainButton")
            verify(button.height >= 44 && Layout.inside(button, ticket), Layout.describe(button))
            const line = find("orderedList").itemAtIndex(0)
            verify(Layout.rect(line).y >= Layout.rect(ticket).bottom, Layout.describe(line))
            waitForRendering(cart.contentItem)
            compare(Layout.smallTargets(cart.contentItem), [])
            Layout.save(this, root, TestBackend.screenshotFolder(), "cart_unprinted", data)

            // Printed: the mark goes.
            TestBackend.answer("/v2/print-in-bill-order", 200, "1")
            mouseClick(button)
            tryVerify(() => !tickets.visible)
            compare(TestBackend.lastBody("/v2/print-in-bill-order").status, 2)
        }
    }
}
