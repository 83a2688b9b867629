import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Zadirav
import ZadiravTest

Item {
    id: root
    width: 1024
    height: 768

    DialogHost {
        id: host
        anchors.fill: parent
    }
    CartPage {
        id: cart
    }

    TestCase {
        id: test
        name: "Cart"
        when: windowShown

        readonly property string billPath: "/v1/orders-for-table"

        function dish(id, name, price) {
            return JSON.stringify({ id: id, name: name, unit_price: price, category_id: 1,
                                    printer_type: 2 })
        }
        function bill(lines) {
            return JSON.stringify({ status: 200, data: [{ id: 41, order_item: lines }] })
        }
        function billLine(id, name, quantity, total) {
            return { id: id, quantity: quantity, unit_price: "30000", name: name, unit: "Ly",
                     tax: 0, total_ordered: total, quantity_cancel: 0 }
        }
        function collect(json) {
            TestBackend.addDish(json)
            HomeProviders.productsSelectingByOrder.refresh()
        }
        function find(name) {
            return findChild(cart.contentItem, name)
        }
        function amount(name) {
            return findChild(find(name), "amount").text
        }

        function init() {
            // A dialog closed by the last test keeps taps off the screen for a moment.
            tryCompare(host.tapShield, "visible", false)
            TestBackend.reset()
            TestBackend.answer(billPath, 200, bill([billLine(5, "Cà phê", 2, 60000)]))
            TestBackend.selectOrder(41, "A3")
        }
        function cleanup() {
            cart.close()
            tryCompare(cart, "visible", false)
            if (host.lastDialog)
                host.lastDialog.close()
        }

        function openCart() {
            cart.open()
            tryVerify(() => cart.cart !== null)
            tryVerify(() => find("cartBody") && find("cartBody").visible)
        }

        function test_tabsTotalsAndOrderButton() {
            collect(dish(1, "Phở bò", "45000"))
            collect(dish(1, "Phở bò", "45000"))
            collect(dish(2, "Trà đá", "abc"))
            openCart()
            tryCompare(find("collectedTab"), "text", "Món đang chọn (2)")
            tryCompare(find("orderedTab"), "text", "Món đã gọi (1)")
            tryCompare(cart.cart, "collectedTotalText", AppConfig.currencyFormat(90000))
            tryVerify(() => amount("orderedTotal") === AppConfig.currencyFormat(60000))
            compare(amount("paymentTotal"), AppConfig.currencyFormat(150000))
            verify(find("orderButton").visible)

            mouseClick(find("orderedTab"))
            tryCompare(cart.cart, "tabIndex", 1)
            verify(!find("orderButton").visible)
            tryVerify(() => find("orderedList").count === 1)
        }

        function test_emptyCollectionHidesTheOrderButton() {
            openCart()
            tryCompare(find("collectedTab"), "text", "Món đang chọn (0)")
            verify(find("collectedEmpty").visible)
            verify(!find("orderButton").visible)
        }

        function test_tabStartsAtCollectedOnEveryOpening() {
            openCart()
            mouseClick(find("orderedTab"))
            tryCompare(cart.cart, "tabIndex", 1)
            cart.close()
            tryCompare(cart, "visible", false)
            openCart()
            compare(cart.cart.tabIndex, 0)
        }

        function test_lineButtonsChangeTheCollection() {
            collect(dish(1, "Phở bò", "45000"))
            collect(dish(1, "Phở bò", "45000"))
            openCart()
            const list = find("collectedList")
            tryVerify(() => list.count === 1)
            compare(findChild(list, "count").text, "2")
            compare(findChild(list, "minusButton").Accessible.name, "Bớt")
            findChild(list, "minusButton").clicked()
            tryVerify(() => findChild(list, "count").text === "1")
            // At one portion the same place deletes the dish.
            compare(findChild(list, "minusButton").Accessible.name, "Xoá")
            findChild(list, "addButton").clicked()
            tryVerify(() => findChild(list, "count").text === "2")
            findChild(list, "minusButton").clicked()
            tryVerify(() => findChild(list, "count").text === "1")
            findChild(list, "minusButton").clicked()
            tryVerify(() => find("collectedEmpty").visible)
            verify(!find("orderButton").visible)
            compare(find("collectedTab").text, "Món đang chọn (0)")
        }

        function test_noOrderSelected() {
            TestBackend.clearOrder()
            cart.open()
            tryVerify(() => find("noOrder") && find("noOrder").visible)
            compare(find("noOrder").text, "Chưa chọn đơn bàn")
        }

        function openedDialog() {
            tryVerify(() => host.lastDialog !== null && host.lastDialog.opened)
            return host.lastDialog
        }

        function test_cancellingTheNoteSendsNothing() {
            // Printers of a type no dish needs: the sending goes on without trying them.
            TestBackend.answer("/v2/list-table-using", 200, JSON.stringify({
                status: 200, data: { not_use: [], using: [],
                                     user_using: [{ id: 41, name: "A3", misc: "DH41" }],
                                     ip_order: [{ ip: "127.0.0.1", port: 9, type: 9 }] } }))
            TestBackend.answer("/v1/confirm-orders", 200,
                               JSON.stringify({ status: 200, message: "ok", times_order: 1 }))
            TestBackend.answer("/v2/print-in-bill-order", 200, "1")
            collect(dish(1, "Phở bò", "45000"))
            openCart()
            tryVerify(() => find("orderButton").visible)
            mouseClick(find("orderButton"))
            const cancelled = openedDialog()
            compare(cancelled.title, "Xác nhận")
            mouseClick(findChild(cancelled.footer, "cancelButton"))
            tryVerify(() => !cancelled.visible)
            wait(0) // the cancelled flow ends once its dialog is gone
            tryCompare(host.tapShield, "visible", false)

            // A confirmed note afterwards: if the cancelled one had sent, there would be two.
            mouseClick(find("orderButton"))
            const confirmed = openedDialog()
            confirmed.input.text = "ít cay"
            mouseClick(findChild(confirmed.footer, "actionButton"))
            tryCompare(find("collectedTab"), "text", "Món đang chọn (0)")
            compare(TestBackend.requestCount("/v1/confirm-orders"), 1)
            compare(TestBackend.lastBody("/v2/print-in-bill-order").description, "ít cay")
        }
    }
}
