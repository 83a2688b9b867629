import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic
import QtTest
import Zadirav
import ZadiravTest
import "layout.js" as Layout
import "checkout_fixture.js" as Fixture

// The checkout sheet and its dialogs as drawn on terminal screens: every control big enough for
// a finger, nothing sticking out of a dialog, and the last coupon clear of "Áp dụng".
Item {
    id: root
    width: 1280
    height: 800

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
    Component {
        id: discountsComponent
        ListDiscountDialog {}
    }

    TestCase {
        name: "CheckoutLayout"
        when: windowShown

        property var dialog: null

        function find(name) {
            return findChild(sheet.contentItem, name)
        }
        function frame(popup) {
            return popup.contentItem.parent
        }

        function init_data() {
            return Layout.screens()
        }
        function init() {
            TestBackend.reset()
            const lines = []
            for (let i = 0; i < 12; ++i)
                lines.push(Fixture.line(10 + i, "Phở bò tái nạm gầu " + i, 2, 120000))
            TestBackend.answer("/v1/orders-for-table", 200, Fixture.bill(lines))
            TestBackend.answer("/v1/mock-api-policy", 200, JSON.stringify({ data: { status: 200,
                data: [{ name: "Giảm 10%", total: 16500 }], dataCreateVouchers: [] } }))
            TestBackend.selectOrder(41, "A3")
            TestBackend.storePolicyCheckout(Fixture.storedChoices(3))
        }
        function cleanup() {
            if (dialog) {
                dialog.close()
                dialog = null
            }
            if (host.lastDialog)
                host.lastDialog.close()
            tryCompare(host, "lastDialog", null)
            sheet.close()
            tryCompare(sheet, "visible", false)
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
            sheet.open()
            tryVerify(() => sheet.checkout !== null)
            tryVerify(() => find("checkoutBody") && find("checkoutBody").visible)
            tryCompare(sheet.checkout, "totalDiscount", 16500)
        }
        function checkSheet(data, name) {
            waitForRendering(sheet.contentItem)
            compare(Layout.smallTargets(sheet.contentItem), [])
            Layout.save(this, root, TestBackend.screenshotFolder(), name, data)
        }
        function checkDialog(popup, data, name) {
            tryCompare(popup, "opened", true)
            waitForRendering(frame(popup))
            compare(Layout.faultsIn(frame(popup)), [])
            compare(Layout.smallTargets(frame(popup)), [])
            verify(Layout.inside(frame(popup), root), Layout.describe(frame(popup)))
            Layout.save(this, root, TestBackend.screenshotFolder(), name, data)
        }
        function checkHostDialog(data, name) {
            tryVerify(() => host.lastDialog !== null)
            checkDialog(host.lastDialog, data, name)
            host.lastDialog.close()
            tryCompare(host, "lastDialog", null)
        }

        function test_billAndCancellation(data) {
            openOn(data)
            checkSheet(data, "checkout_bill")
            mouseClick(find("cancelModeBox"))
            tryVerify(() => find("confirmCancelButton").visible)
            verify(!find("confirmCancelButton").enabled)
            checkSheet(data, "checkout_cancel_mode")
            const list = find("billList")
            for (const row of [0, 0, 1])
                findChild(list.itemAtIndex(row), "cancelOneButton").clicked()
            tryVerify(() => find("confirmCancelButton").enabled)
            checkSheet(data, "checkout_cancel_marked")
            find("confirmCancelButton").clicked()
            dialog = find("billPanel").reasonDialog
            checkDialog(dialog, data, "checkout_cancel_reason")
        }

        // Paid with a bill that did not print: the offer to print it again, then what was paid.
        function test_paid(data) {
            TestBackend.answer("/v2/list-table-using", 200, JSON.stringify({ status: 200,
                message: "ok", data: { not_use: [], using: [], user_using: [],
                ip_order: [{ ip: "192.168.1.60", port: 9100, type: 1 }] } }))
            TestBackend.makePrintersReachable()
            TestBackend.answer("/v1/in-bill-tmp", 200, "0")
            openOn(data)
            mouseClick(find("paymentButton"))
            tryVerify(() => find("orderPaymentTab").ratingDialog !== null)
            const rating = find("orderPaymentTab").ratingDialog
            tryCompare(rating, "opened", true)
            findChild(rating, "confirmButton").clicked()
            tryVerify(() => host.lastDialog !== null && host.lastDialog.actionTitle === "In lại hoá đơn")
            checkDialog(host.lastDialog, data, "checkout_paid_unprinted")
            TestBackend.answer("/v1/in-bill-tmp", 200, "1")
            findChild(host.lastDialog, "actionButton").clicked()
            tryVerify(() => host.lastDialog !== null && host.lastDialog.title === "Đã thanh toán"
                      && host.lastDialog.actionTitle === undefined)
            checkHostDialog(data, "checkout_paid")
        }

        function test_offersEndClearOfApply(data) {
            openOn(data)
            mouseClick(find("offersTab"))
            tryCompare(sheet.checkout, "tabIndex", 1)
            checkSheet(data, "checkout_offers")
            // Scrolled to its end, the last coupon is drawn whole above "Áp dụng".
            const scroll = find("offersScroll")
            scroll.contentY = Math.max(0, scroll.contentHeight - scroll.height)
            waitForRendering(scroll)
            const coupons = Layout.named(scroll, "couponLine")
            compare(coupons.length, 5)
            const last = coupons[coupons.length - 1]
            verify(Layout.inside(last, scroll), Layout.describe(last) + " in " + Layout.describe(scroll))
            verify(!Layout.overlap(last, find("applyButton")), Layout.describe(last))
            checkSheet(data, "checkout_offers_end")
        }

        function test_offersDialogs(data) {
            openOn(data)
            mouseClick(find("offersTab"))
            tryCompare(sheet.checkout, "tabIndex", 1)
            const sections = Layout.named(find("offersScroll"), "sectionButton")
            compare(sections.length, 2)
            // The customer's phone, then a coupon code: the shared one-line input.
            sections[0].clicked()
            checkHostDialog(data, "checkout_customer_search")
            sections[1].clicked()
            checkHostDialog(data, "checkout_coupon_code")
            // A refused code, back in its field with the reason.
            TestBackend.answer("/v1/mock-api-coupon", 200, JSON.stringify({ data: { status: 200,
                data: [] } }))
            sections[1].clicked()
            tryVerify(() => host.lastDialog !== null && host.lastDialog.opened)
            findChild(host.lastDialog, "inputField").text = "giam50k"
            findChild(host.lastDialog, "actionButton").clicked()
            tryVerify(() => host.lastDialog !== null && host.lastDialog.opened
                      && host.lastDialog.error !== undefined && host.lastDialog.error.length > 0)
            checkHostDialog(data, "checkout_coupon_refused")
            dialog = createCustomerComponent.createObject(root, { checkout: sheet.checkout,
                                                                  phone: "0909111333" })
            dialog.open()
            checkDialog(dialog, data, "checkout_create_customer")
            dialog.close()
            dialog = discountsComponent.createObject(root, { couponName: "MONKHAC",
                                                             entries: sheet.checkout.coupons[0].allEntries })
            dialog.open()
            checkDialog(dialog, data, "checkout_coupon_dishes")
        }

        function test_rating(data) {
            openOn(data)
            mouseClick(find("paymentButton"))
            tryVerify(() => find("orderPaymentTab").ratingDialog !== null)
            dialog = find("orderPaymentTab").ratingDialog
            checkDialog(dialog, data, "checkout_rating")
        }
    }
}
