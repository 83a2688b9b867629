import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Zadirav
import ZadiravTest
import "checkout_fixture.js" as Fixture
import "layout.js" as Layout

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
    Component {
        id: createCustomerComponent
        CreateCustomerDialog {}
    }

    TestCase {
        id: test
        name: "Checkout"
        when: windowShown

        readonly property string billPath: "/v1/orders-for-table"
        readonly property string policyPath: "/v1/mock-api-policy"

        function find(name) {
            return findChild(sheet.contentItem, name)
        }
        function amount(name) {
            return findChild(find(name), "amount").text
        }

        function init() {
            // A dialog closed by the last test keeps taps off the screen for a moment.
            tryCompare(host.tapShield, "visible", false)
            TestBackend.reset()
            TestBackend.answer(billPath, 200, Fixture.bill([Fixture.line(10, "Phở bò", 2, 120000),
                                                            Fixture.line(11, "Trà đá", 1, 45000)]))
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
            // The table is named, and each line shows its total.
            compare(find("checkoutTitle").text, "Thanh toán · Bàn A3")
            const list = find("billList")
            tryVerify(() => list.count === 2)
            compare(findChild(list.itemAtIndex(0), "lineTotal").text, AppConfig.currencyFormat(120000))
            compare(findChild(list.itemAtIndex(1), "lineTotal").text, AppConfig.currencyFormat(45000))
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

        // Nothing to cancel, nothing to confirm; the reason dialog names what it cancels.
        function test_cancelDialogOffersTheReasons() {
            openBill()
            mouseClick(find("cancelModeBox"))
            tryVerify(() => find("confirmCancelButton").visible)
            verify(!find("confirmCancelButton").enabled)
            mouseClick(find("confirmCancelButton"))
            compare(find("billPanel").reasonDialog, null)
            const list = find("billList")
            findChild(list.itemAtIndex(0), "cancelOneButton").clicked()
            findChild(list.itemAtIndex(0), "cancelOneButton").clicked()
            findChild(list.itemAtIndex(1), "cancelOneButton").clicked()
            tryVerify(() => find("confirmCancelButton").enabled)
            find("confirmCancelButton").clicked()
            const dialog = find("billPanel").reasonDialog
            verify(dialog !== null)
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "Lý do huỷ món")
            compare(findChild(dialog, "cancelledDishes").text, "Huỷ: Phở bò × 2, Trà đá × 1")
            compare(dialog.reason, "Khách chọn nhầm")
            findChild(dialog, "cancelButton").clicked()
            tryCompare(dialog, "visible", false)
            compare(TestBackend.requestCount("/v1/confirm-orders"), 0)
        }

        function test_offersTabShowsTheStoredChoices() {
            TestBackend.storePolicyCheckout(Fixture.storedChoices())
            openBill()
            // Restored choices are applied again at once; each discount as the server named it.
            tryCompare(sheet.checkout, "totalDiscount", 16500)
            compare(amount("totalDiscountLine"), "-" + AppConfig.currencyFormat(16500))
            compare(amount("totalPaymentLine"), AppConfig.currencyFormat(148500))
            verify(find("grantedDiscounts").visible)
            compare(findChild(find("grantedDiscounts"), "entryLeft").text, "Giảm 10%")
            compare(findChild(find("grantedDiscounts"), "entryRight").text,
                    "-" + AppConfig.currencyFormat(16500))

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
            // Chosen, not yet applied: no discount is claimed, and none is on the bill.
            compare(find("pointUseLabel").text, "Sử dụng (chưa áp dụng)")
            compare(sheet.checkout.totalDiscount, 0)
            compare(amount("totalPaymentLine"), AppConfig.currencyFormat(165000))
            verify(!find("offersGrantedDiscounts").visible)
            verify(find("pointMinus").enabled)

            // Typed points, held within the customer's 120.
            const field = find("pointUseField")
            compare(field.text, "1")
            verify(field.height >= 44)
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_3)
            keyClick(Qt.Key_7)
            tryCompare(sheet.checkout, "pointUse", 37)
            keyClick(Qt.Key_0)
            tryCompare(sheet.checkout, "pointUse", 120)
            keyClick(Qt.Key_Return)
            tryCompare(field, "text", "120")
            verify(!find("pointPlus").enabled)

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
            TestBackend.storePolicyCheckout(Fixture.storedChoices())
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

        readonly property string paymentPath: "/v1/in-bill-tmp"

        function billPrinter() {
            TestBackend.answer("/v2/list-table-using", 200, JSON.stringify({ status: 200,
                message: "ok", data: { not_use: [], using: [], user_using: [],
                ip_order: [{ ip: "192.168.1.60", port: 9100, type: 1 }] } }))
            TestBackend.makePrintersReachable()
        }
        function openRating() {
            openBill()
            const button = find("paymentButton")
            mouseClick(button)
            tryVerify(() => host.lastDialog === null && ratingDialog() !== null)
            const dialog = ratingDialog()
            tryCompare(dialog, "opened", true)
            return dialog
        }
        function ratingDialog() {
            return find("orderPaymentTab").ratingDialog
        }
        function ratingBoxes(dialog) {
            const found = []
            const grid = findChild(dialog, "ratingBoxes")
            for (let i = 0; i < grid.children.length; ++i)
                if (grid.children[i].objectName === "ratingBox")
                    found.push(grid.children[i])
            return found
        }

        function test_paymentButtonHalfTheTab() {
            openBill()
            const button = find("paymentButton")
            compare(button.text, "Thanh toán")
            fuzzyCompare(button.width, find("tabsPanel").width / 2, StyleConfig.spacing * 2 + 1)
            const centre = button.mapToItem(find("tabsPanel"), button.width / 2, 0).x
            fuzzyCompare(centre, find("tabsPanel").width / 2, 1)
        }

        function test_ratingDialog() {
            const dialog = openRating()
            compare(dialog.title, "Xác nhận thanh toán")
            // What is paid, and for which table.
            compare(findChild(dialog, "amountDue").text,
                    "Bàn A3 · Tiền thanh toán: " + AppConfig.currencyFormat(165000))
            fuzzyCompare(dialog.width, root.width * 0.48, 1)
            compare(dialog.closePolicy & Popup.CloseOnPressOutside, 0)
            compare(sheet.checkout.commentStar, 0)
            const boxes = ratingBoxes(dialog)
            compare(boxes.map(b => b.text), AppConfig.ratingComments)
            // 100 wide to 18 high, unless that is under a finger.
            fuzzyCompare(boxes[0].height, Math.max(boxes[0].width * 0.18, 48), 1)
            compare(boxes[1].y, boxes[0].y) // two columns

            // Stars by tap and by drag, never below 1.
            const stars = findChild(dialog, "stars")
            mouseClick(stars, stars.starWidth * 2.5, 20)
            tryCompare(sheet.checkout, "commentStar", 3)
            mouseDrag(stars, stars.starWidth * 2.5, 20, stars.starWidth * 1.6, 0)
            tryCompare(sheet.checkout, "commentStar", 5)
            mouseClick(stars, 1, 20)
            tryCompare(sheet.checkout, "commentStar", 1)

            mouseClick(boxes[3])
            mouseClick(boxes[0])
            tryCompare(sheet.checkout, "commentTicked", ["Phục vụ nhanh", "Đồ ăn ngon"])
            verify(boxes[3].checked && boxes[0].checked && !boxes[1].checked)
            mouseClick(boxes[3])
            tryCompare(sheet.checkout, "commentTicked", ["Đồ ăn ngon"])
            verify(!boxes[3].checked)

            findChild(dialog, "opinionField").edited("Ngon")
            compare(sheet.checkout.commentText, "Ngon")

            // "Huỷ" sends nothing; the next opening starts with an empty rating.
            findChild(dialog, "cancelButton").clicked()
            tryVerify(() => ratingDialog() === null)
            compare(TestBackend.requestCount(paymentPath), 0)
            tryCompare(host.tapShield, "visible", false)
            mouseClick(find("paymentButton"))
            tryVerify(() => ratingDialog() !== null)
            const again = ratingDialog()
            compare(sheet.checkout.commentStar, 0)
            compare(sheet.checkout.commentTicked, [])
            verify(ratingBoxes(again).every(b => !b.checked))
            findChild(again, "cancelButton").clicked()
        }

        // Paid: the sheet closes, and what was paid for which table stays until tapped away.
        function test_paidClosesTheSheet() {
            billPrinter()
            TestBackend.answer(paymentPath, 200, "1")
            const dialog = openRating()
            mouseClick(ratingBoxes(dialog)[1])
            findChild(dialog, "confirmButton").clicked()
            tryCompare(sheet, "visible", false)
            compare(TestBackend.lastBody(paymentPath).comment.comment_checkbox,
                    ["Không gian thoải mái"])
            tryVerify(() => host.lastDialog !== null && host.lastDialog.opened)
            compare(host.lastDialog.title, "Đã thanh toán")
            compare(host.lastDialog.message, "Đã thanh toán bàn A3: " + AppConfig.currencyFormat(165000))
            verify(host.lastDialog.visible)
            findChild(host.lastDialog, "confirmButton").clicked()
            tryCompare(host, "lastDialog", null)
        }

        // Answered 0 the table is paid and its bill did not print: the sheet says so and offers
        // to print it again under the payment's key; printed, the sheet closes.
        function test_unprintedBillIsOfferedAgain() {
            billPrinter()
            TestBackend.answer(paymentPath, 200, "0")
            const dialog = openRating()
            findChild(dialog, "confirmButton").clicked()
            tryVerify(() => host.lastDialog !== null && host.lastDialog.opened
                      && host.lastDialog.actionTitle === "In lại hoá đơn")
            verify(host.lastDialog.body.startsWith("Đã thanh toán bàn A3: "
                                                   + AppConfig.currencyFormat(165000)))
            compare(findChild(host.lastDialog, "cancelButton").text, "Đóng")
            const key = TestBackend.lastKey(paymentPath)
            TestBackend.answer(paymentPath, 200, "1")
            findChild(host.lastDialog, "actionButton").clicked()
            tryCompare(sheet, "visible", false)
            compare(TestBackend.requestCount(paymentPath), 2)
            compare(TestBackend.lastKey(paymentPath), key)
            tryVerify(() => host.lastDialog !== null && host.lastDialog.opened
                      && host.lastDialog.message.endsWith("Hoá đơn đã được in."))
        }

        // Closed on another device while the bill is open (the home screen drops the order):
        // the sheet closes rather than keep buttons for an order that is gone.
        function test_orderClosedElsewhereClosesTheSheet() {
            openBill()
            TestBackend.clearOrder()
            tryCompare(sheet, "visible", false)
        }

        // One-line inputs: Enter confirms the phone and the coupon code; a refused code comes
        // back in its field with the reason.
        function test_enterConfirmsTheOneLineInputs() {
            TestBackend.answer("/v1/mock-api-promotion", 200, JSON.stringify({ data: {
                status: 200, customer: { id: 56, name: "Lê Thu", phoneNumber: "0909111222" },
                data: [] } }))
            TestBackend.answer("/v1/mock-api-coupon", 200, JSON.stringify({ data: { status: 200,
                data: [] } }))
            openBill()
            mouseClick(find("offersTab"))
            const sections = Layout.named(find("offersScroll"), "sectionButton")
            sections[0].clicked()
            tryVerify(() => host.lastDialog !== null && host.lastDialog.opened)
            const phone = findChild(host.lastDialog, "inputField")
            verify(phone.visible)
            compare(phone.inputMethodHints & Qt.ImhDigitsOnly, Qt.ImhDigitsOnly)
            tryVerify(() => phone.activeFocus)
            keyClick(Qt.Key_0)
            keyClick(Qt.Key_9)
            keyClick(Qt.Key_Return)
            tryVerify(() => sheet.checkout.hasCustomer)
            compare(TestBackend.lastBody("/v1/mock-api-promotion").phone_number, "09")

            tryCompare(host, "lastDialog", null)
            sections[1].clicked()
            tryVerify(() => host.lastDialog !== null && host.lastDialog.opened)
            const code = findChild(host.lastDialog, "inputField")
            verify(code.visible)
            verify(code.inputMethodHints & Qt.ImhNoAutoUppercase)
            tryVerify(() => code.activeFocus)
            keyClick(Qt.Key_G)
            keyClick(Qt.Key_Enter)
            tryVerify(() => TestBackend.requestCount("/v1/mock-api-coupon") === 1)
            tryVerify(() => host.lastDialog !== null && host.lastDialog.opened
                      && findChild(host.lastDialog, "inputError").visible)
            compare(findChild(host.lastDialog, "inputField").text, "g")
            compare(findChild(host.lastDialog, "inputError").text, "Mã giảm giá không có hiệu lực")
            findChild(host.lastDialog, "cancelButton").clicked()
            tryCompare(host, "lastDialog", null)
            compare(sheet.checkout.coupons.length, 0)
        }

        // Paid already (another device, or an earlier press whose answer was lost): said so, and
        // the bill closes as after a payment.
        function test_paidAlreadyClosesTheSheet() {
            billPrinter()
            TestBackend.answer(paymentPath, 409,
                               JSON.stringify({ status: 409, message: "Đơn bàn đã được thanh toán" }))
            const dialog = openRating()
            findChild(dialog, "confirmButton").clicked()
            tryCompare(sheet, "visible", false)
            tryVerify(() => host.lastDialog !== null
                      && host.lastDialog.message === "Đã thanh toán bàn A3\nĐơn bàn đã được thanh toán")
        }

        function test_createdCustomerFoundUnderTheCorrectedPhone() {
            TestBackend.answer("/v1/mock-api-customer", 200, JSON.stringify({ data: { status: 200 } }))
            TestBackend.answer("/v1/mock-api-promotion", 200, JSON.stringify({ data: { status: 200,
                customer: { id: 56, name: "Lê Thu", phoneNumber: "0909111222" }, data: [] } }))
            openBill()
            const dialog = createCustomerComponent.createObject(root, { checkout: sheet.checkout,
                                                                        phone: "0909111333" })
            dialog.open()
            tryCompare(dialog, "opened", true)
            findChild(dialog, "phoneField").text = "0909111222"
            findChild(dialog, "familyNameField").text = "Lê"
            findChild(dialog, "givenNameField").text = "Thu"
            findChild(dialog, "birthdayField").text = "03/02/2001"
            findChild(dialog, "confirmButton").clicked()
            tryVerify(() => sheet.checkout.hasCustomer)
            compare(TestBackend.lastBody("/v1/mock-api-customer").phone, "0909111222")
            compare(TestBackend.lastBody("/v1/mock-api-promotion").phone_number, "0909111222")
        }

        // An answer that says nothing known keeps the payment: the next "Thanh toán" sends it
        // again first, without a new rating, and the sheet closes once it is through.
        function test_failedPaymentKeepsTheSheet() {
            billPrinter()
            TestBackend.answer(paymentPath, 200, "2")
            const dialog = openRating()
            findChild(dialog, "confirmButton").clicked()
            tryVerify(() => host.lastDialog !== null
                      && host.lastDialog.message.startsWith("Thanh toán in bill lỗi"))
            verify(sheet.visible)
            compare(TestBackend.requestCount(paymentPath), 1)
            host.lastDialog.close()
            tryVerify(() => host.lastDialog === null)
            tryCompare(host.tapShield, "visible", false)
            TestBackend.answer(paymentPath, 200, "1")
            mouseClick(find("paymentButton"))
            tryCompare(sheet, "visible", false)
            compare(TestBackend.requestCount(paymentPath), 2)
        }

        // Drawn into ZADIRAV_SCREENSHOTS when it is set, nowhere otherwise.
        function save(item, size, what) {
            Layout.save(this, item, TestBackend.screenshotFolder(), "checkout_" + what,
                        { tag: size[0] + "x" + size[1] })
        }

        function test_drawnAtBothSizes() {
            TestBackend.storePolicyCheckout(Fixture.storedChoices())
            const window = root.Window.window
            for (const size of [[1280, 800], [1024, 768]]) {
                window.width = size[0]
                window.height = size[1]
                root.width = size[0]
                root.height = size[1]
                openBill()
                tryCompare(sheet.checkout, "totalDiscount", 16500)
                compare(find("checkoutTitle").text, "Thanh toán · Bàn A3")
                const title = find("checkoutTitle")
                verify(title.width >= title.implicitWidth)
                const line = find("billList").itemAtIndex(0)
                const total = findChild(line, "lineTotal")
                verify(total.mapToItem(line, total.width, 0).x <= line.width)
                for (const tab of [0, 1]) {
                    sheet.checkout.tabIndex = tab
                    tryVerify(() => !Layout.polishPending(this, window.contentItem))
                    save(window.contentItem, size, "tab" + tab)
                }
                const bill = find("billPanel")
                fuzzyCompare(bill.width / (bill.width + find("tabsPanel").width), 0.6, 0.001)
                sheet.checkout.tabIndex = 0
                const dialog = openRating()
                mouseClick(findChild(dialog, "stars"), 150, 20)
                mouseClick(ratingBoxes(dialog)[0])
                tryVerify(() => !Layout.polishPending(this, window.contentItem))
                save(window.contentItem, size, "rating")
                findChild(dialog, "cancelButton").clicked()
                tryVerify(() => ratingDialog() === null)
                sheet.close()
                tryCompare(sheet, "visible", false)
            }
        }
    }
}
