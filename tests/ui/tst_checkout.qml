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
    CheckoutPage {
        id: sheet
    }

    TestCase {
        id: test
        name: "Checkout"
        when: windowShown

        readonly property string billPath: "/v1/orders-for-table"
        readonly property string policyPath: "/v1/mock-api-policy"

        function line(id, name, quantity, total) {
            return { id: id, quantity: quantity, unit_price: "60000.00", name: name, unit: "Tô",
                     tax: 0, total_ordered: total, quantity_cancel: 0, printer_type: 2 }
        }
        function bill(lines) {
            return JSON.stringify({ status: 200, data: [{ id: 41, order_item: lines }] })
        }
        function entry(id, name, type, amount) {
            return { id: id, name: name, type: type, amount: amount }
        }
        function storedChoices() {
            return JSON.stringify([{
                order_id: 41,
                customer: { id: 55, name: "Lê Thu", phoneNumber: "0901234567", dob: "2001-02-03",
                            point: 120, level: "Vàng", exchange: 1000 },
                customer_policies: [
                    { id: "p1", name: "Thành viên Vàng", type: 3, discount: [entry(null, null, 1, 5)] },
                    { id: "p2", name: "Sinh nhật", type: 3, discount: [entry("10", "Phở bò", 2, 20000)] }],
                customer_policy_selects: [],
                coupons: [
                    { id: "c1", name: "MONKHAC", type: 1, discount: [entry("99", "Gà", 1, 10)] },
                    { id: "c2", name: "BILL10", type: 1, discount: [entry(null, null, 1, 10)] }],
                vouchers: null, create_vouchers: [], total_discount: 0, point_use: 0 }])
        }
        function find(name) {
            return findChild(sheet.contentItem, name)
        }
        function amount(name) {
            return findChild(find(name), "amount").text
        }

        function init() {
            TestBackend.reset()
            TestBackend.answer(billPath, 200, bill([line(10, "Phở bò", 2, 120000),
                                                    line(11, "Trà đá", 1, 45000)]))
            TestBackend.answer(policyPath, 200, JSON.stringify({ data: { status: 200,
                data: [{ name: "Giảm 10%", total: 16500 }], dataCreateVouchers: [] } }))
            TestBackend.selectOrder(41, "A3")
        }
        function cleanup() {
            sheet.close()
            tryCompare(sheet, "visible", false)
            if (host.lastDialog)
                host.lastDialog.close()
        }

        function openBill() {
            sheet.open()
            tryVerify(() => sheet.checkout !== null)
            tryVerify(() => find("checkoutBody") && find("checkoutBody").visible)
        }

        function test_sheetAndPanelShares() {
            openBill()
            compare(sheet.height, root.height * 0.92)
            const bill = find("billPanel")
            const tabs = find("tabsPanel")
            fuzzyCompare(bill.width / (bill.width + tabs.width), 0.6, 0.001)
            fuzzyCompare(bill.width + tabs.width + 1, find("checkoutBody").width, 0.5)
            verify(tabs.x >= bill.width)
            compare(find("billTitle").text, "Sản phẩm đã gọi (2)")
        }

        function test_invoiceAmounts() {
            openBill()
            tryCompare(sheet.checkout, "totalOrder", 165000)
            compare(amount("totalOrderLine"), AppConfig.currencyFormat(165000))
            compare(amount("totalDiscountLine"), AppConfig.currencyFormat(0))
            compare(amount("totalPaymentLine"), AppConfig.currencyFormat(165000))
            compare(TestBackend.requestCount(policyPath), 0)
        }

        function test_loadingErrorAndEmptyViews() {
            TestBackend.hangNext()
            sheet.open()
            tryVerify(() => find("checkoutLoading") && find("checkoutLoading").visible)
            TestBackend.release(200, JSON.stringify({ status: 200, data: [] }))
            tryVerify(() => find("checkoutError").visible)
            TestBackend.answer(billPath, 200, JSON.stringify({ status: 200 }))
            findChild(find("checkoutError"), "retryButton").clicked()
            tryVerify(() => find("checkoutEmpty").visible)
            verify(!find("checkoutBody").visible)
        }

        function test_markingDishesForCancellation() {
            openBill()
            const list = find("billList")
            tryVerify(() => list.count === 2)
            const first = list.itemAtIndex(0)
            verify(!findChild(first, "cancelOneButton").visible)
            mouseClick(find("cancelModeBox"))
            tryVerify(() => findChild(first, "cancelOneButton").visible)
            verify(find("confirmCancelButton").visible)
            findChild(first, "cancelOneButton").clicked()
            findChild(first, "cancelOneButton").clicked()
            tryCompare(findChild(first, "lineCancel"), "text", "Huỷ: -2")
            verify(!findChild(first, "cancelOneButton").visible)
            mouseClick(find("cancelModeBox"))
            tryVerify(() => !sheet.checkout.isCancelDish)
            mouseClick(find("cancelModeBox"))
            tryCompare(findChild(first, "lineCancel"), "text", "Huỷ: 0")
            verify(findChild(first, "cancelOneButton").visible)
        }

        function test_cancelDialogOffersTheReasons() {
            openBill()
            mouseClick(find("cancelModeBox"))
            tryVerify(() => find("confirmCancelButton").visible)
            find("confirmCancelButton").clicked()
            const dialog = find("billPanel").reasonDialog
            verify(dialog !== null)
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "Lý do huỷ món")
            compare(dialog.reason, "Khách chọn nhầm")
            findChild(dialog, "cancelButton").clicked()
            tryCompare(dialog, "visible", false)
            compare(TestBackend.requestCount("/v1/confirm-orders"), 0)
        }

        function test_offersTabShowsTheStoredChoices() {
            TestBackend.storePolicyCheckout(storedChoices())
            openBill()
            // Restored choices are applied again at once.
            tryCompare(sheet.checkout, "totalDiscount", 16500)
            compare(amount("totalDiscountLine"), "-" + AppConfig.currencyFormat(16500))
            compare(amount("totalPaymentLine"), AppConfig.currencyFormat(148500))

            mouseClick(find("offersTab"))
            tryCompare(sheet.checkout, "tabIndex", 1)
            compare(find("customerName").text, "Lê Thu")
            compare(findChild(find("customerBirthday"), "value").text, "03-02-2001")
            compare(findChild(find("customerLevel"), "value").text, "Hạng: Vàng")
            compare(find("pointsText").text, "120 Điểm")
            const help = find("pointsHelp")
            compare(help.Accessible.name, "Ứng với số tiền")
            help.clicked()
            tryCompare(help.tip, "visible", true)
            compare(help.tip.text, "Ứng với số tiền " + AppConfig.currencyFormat(120000))
            compare(find("pointUseLabel").text, "Sử dụng ")
            mouseClick(find("pointPlus"))
            tryCompare(sheet.checkout, "pointUse", 1)
            compare(find("pointUseLabel").text, "Sử dụng (Giảm -" + AppConfig.currencyFormat(1000) + ")")
            verify(find("pointMinus").enabled)

            // Coupons: the one for another dish shows the note and its products button.
            compare(sheet.checkout.coupons.length, 2)
            compare(sheet.checkout.coupons[0].perProduct, true)
            compare(sheet.checkout.coupons[0].entries.length, 0)
            compare(sheet.checkout.coupons[1].entries[0].left, "Tổng bill")
            compare(sheet.checkout.coupons[1].entries[0].right, "-10%")
            verify(find("noDiscountedDish").visible)
            verify(find("appliedProductsButton").visible)
        }

        function test_policyRowsToggle() {
            TestBackend.storePolicyCheckout(storedChoices())
            openBill()
            mouseClick(find("offersTab"))
            tryVerify(() => find("policyRow") !== null)
            const row = find("policyRow")
            // The row may lie below the fold of the tab's scrolled column.
            row.clicked()
            tryVerify(() => sheet.checkout.policies[0].marked)
            tryVerify(() => find("policyRow").checked)
            find("policyRow").clicked()
            tryVerify(() => !sheet.checkout.policies[0].marked)
            tryVerify(() => !find("policyRow").checked)
        }

        function test_tabStartsAtInvoiceOnEveryOpening() {
            openBill()
            mouseClick(find("offersTab"))
            tryCompare(sheet.checkout, "tabIndex", 1)
            verify(find("noCustomer").visible)
            verify(find("noCoupon").visible)
            sheet.close()
            tryCompare(sheet, "visible", false)
            openBill()
            compare(sheet.checkout.tabIndex, 0)
        }

        function test_drawnAtBothSizes() {
            TestBackend.storePolicyCheckout(storedChoices())
            const window = root.Window.window
            for (const size of [[1280, 800], [1024, 768]]) {
                window.width = size[0]
                window.height = size[1]
                root.width = size[0]
                root.height = size[1]
                openBill()
                tryCompare(sheet.checkout, "totalDiscount", 16500)
                for (const tab of [0, 1]) {
                    sheet.checkout.tabIndex = tab
                    wait(50)
                    const image = grabImage(window.contentItem)
                    image.save("/tmp/checkout_" + size[0] + "x" + size[1] + "_tab" + tab + ".png")
                }
                const bill = find("billPanel")
                fuzzyCompare(bill.width / (bill.width + find("tabsPanel").width), 0.6, 0.001)
                sheet.close()
                tryCompare(sheet, "visible", false)
            }
        }
    }
}
