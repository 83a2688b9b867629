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

        function test_orderAsksForTheNote() {
            collect(dish(1, "Phở bò", "45000"))
            openCart()
            tryVerify(() => find("orderButton").visible)
            mouseClick(find("orderButton"))
            tryVerify(() => host.lastDialog !== null)
            compare(host.lastDialog.title, "Xác nhận")
            host.lastDialog.close() // cancel: nothing is sent
            compare(TestBackend.requestCount("/v1/confirm-orders"), 0)
        }
    }
}
