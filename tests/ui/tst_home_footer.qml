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
    Row {
        width: parent.width
        height: 80
        InfoWaiterWidget { id: waiter; width: 400; height: 80 }
        OrderInfoWidget { id: orderInfo; width: 300; height: 80 }
        CartInfoWidget { id: cartInfo; width: 300; height: 80 }
    }
    HomeDialogHost {
        id: homeDialogs
    }
    Component {
        id: codeComponent
        ConfirmCodeDialog {}
    }
    Component {
        id: lineComponent
        ProductCheckoutLineWidget { width: 500 }
    }

    TestCase {
        id: test
        name: "HomeFooter"
        when: windowShown

        readonly property string codePath: "/v1/qr-code"
        property var created: []
        property int actions: 0

        function init() {
            // A dialog closed by the last test keeps taps off the screen for a moment.
            tryCompare(host.tapShield, "visible", false)
            TestBackend.reset()
            HomeViewModel.homeOpened()
            actions = 0
        }
        function cleanup() {
            for (const item of created) {
                if (item && item.close)
                    item.close()
                if (item)
                    item.destroy()
            }
            created = []
            if (homeDialogs.lastDialog)
                homeDialogs.lastDialog.close()
            if (host.lastDialog)
                host.lastDialog.close()
            tryCompare(host, "lastDialog", null)
            wait(0)
        }
        function make(component, properties) {
            const item = component.createObject(root, properties)
            created.push(item)
            return item
        }
        function dish(id, price) {
            return JSON.stringify({ id: id, name: "Món " + id, unit_price: price, category_id: 1 })
        }
        function shownMessage() {
            tryVerify(() => host.lastDialog !== null && host.lastDialog.opened)
            return host.lastDialog.message
        }

        function test_orderLabelFollowsTheSelection() {
            const label = findChild(orderInfo, "orderLabel")
            compare(label.text, "Chưa chọn đơn bàn")
            TestBackend.selectOrder(5, "A1,A2")
            compare(label.text, "Bàn A1,A2")
            compare(orderInfo.Accessible.name, "Bàn A1,A2")
        }

        function test_tapHintsAtTheLongPressWhichAsksForTheCode() {
            TestBackend.answer(codePath, 200, JSON.stringify({ data: { checkCode: true } }))
            TestBackend.answer("/v2/list-table-using", 200,
                               JSON.stringify({ status: 200, data: { not_use: [], using: [], user_using: [] } }))
            mouseClick(orderInfo)
            tryCompare(host.snackBar, "opened", true)
            compare(host.snackBar.text, "Nhấn giữ để chọn đơn bàn")
            compare(host.snackBar.iconText, "ⓘ")
            compare(homeDialogs.lastDialog, null, "a tap opens no dialog")
            mousePress(orderInfo)
            tryVerify(() => homeDialogs.lastDialog !== null && homeDialogs.lastDialog.opened, 3000)
            mouseRelease(orderInfo)
            const codeDialog = homeDialogs.lastDialog
            compare(codeDialog.title, "Mã xác thực")
            findChild(codeDialog.contentItem, "codeField").text = "1234"
            mouseClick(findChild(codeDialog.footer, "confirmButton"))
            tryVerify(() => homeDialogs.lastDialog !== null && homeDialogs.lastDialog !== codeDialog
                            && homeDialogs.lastDialog.opened)
            compare(homeDialogs.lastDialog.title, "Đơn bàn TẠI NHÀ HÀNG")
        }

        function test_codeDialog_data() {
            return [
                { tag: "accepted", answer: { data: { checkCode: true } }, status: 200, actions: 1,
                  message: "" },
                { tag: "accepted by Enter", answer: { data: { checkCode: true } }, status: 200,
                  actions: 1, message: "", enter: true },
                { tag: "refused", answer: { data: { checkCode: false } }, status: 200, actions: 0,
                  message: "Mã xác thực không chính xác" },
                { tag: "server error", answer: {}, status: 500, actions: 0,
                  message: "Sự cố khi kết nối tới máy chủ" },
            ]
        }
        function test_codeDialog(data) {
            TestBackend.answer(codePath, data.status, JSON.stringify(data.answer))
            const d = make(codeComponent, { action: () => test.actions++ })
            d.open()
            tryVerify(() => d.opened)
            const field = findChild(d.contentItem, "codeField")
            compare(field.echoMode, TextInput.Password)
            compare(field.passwordCharacter, "•")
            verify(field.inputMethodHints & Qt.ImhDigitsOnly)
            compare(TestBackend.spokenName(field), "Nhập mã xác thực")
            field.text = " 42 "
            if (data.enter) {
                compare(field.EnterKey.type, Qt.EnterKeyDone)
                tryVerify(() => field.activeFocus)
                keyClick(Qt.Key_Return)
            } else {
                mouseClick(findChild(d.footer, "confirmButton"))
            }
            tryCompare(TestBackend, "pings", 1) // the server's host was checked first
            tryVerify(() => TestBackend.requestCount(codePath) === 1)
            compare(TestBackend.lastBody(codePath).code, "42")
            if (data.actions > 0) {
                tryVerify(() => !d.opened)
                compare(actions, 1)
                return
            }
            compare(shownMessage(), data.message)
            verify(d.opened)
            compare(field.text, "", "the field is emptied after each attempt")
            compare(actions, 0)
        }

        function test_codeDialogShowsItsBusyViewWhileChecking() {
            TestBackend.hangNext()
            const d = make(codeComponent, {})
            d.open()
            tryVerify(() => d.opened)
            mouseClick(findChild(d.footer, "confirmButton"))
            tryVerify(() => d.form.busy)
            compare(d.opacity, 0)
            TestBackend.release(200, JSON.stringify({ data: { checkCode: false } }))
            tryVerify(() => !d.form.busy)
            compare(d.opacity, 1)
        }

        function test_cartBadgeAmountAndCallToOrder() {
            const badge = findChild(cartInfo, "badgeText")
            const call = findChild(cartInfo, "callToOrder")
            compare(badge.text, "0")
            verify(!call.visible)
            compare(cartInfo.Accessible.name, "Giỏ hàng")
            TestBackend.selectOrder(5, "A1")
            TestBackend.addDish(dish(1, "20000"))
            TestBackend.addDish(dish(1, "20000"))
            TestBackend.addDish(dish(2, "5000"))
            tryCompare(badge, "text", "2")
            compare(badge.font.pixelSize, 13)
            verify(call.visible)
            compare(call.text, "Hãy Gọi Món")
            tryCompare(findChild(cartInfo, "amountLabel"), "text", AppConfig.currencyFormat(45000))
        }

        function test_cartTapWithoutOrderSaysSo() {
            let requested = 0
            cartInfo.cartRequested.connect(() => requested++)
            mouseClick(cartInfo)
            compare(shownMessage(), "Chưa chọn đơn hàng")
            compare(requested, 0)
            host.lastDialog.close()
            TestBackend.selectOrder(5, "A1")
            tryCompare(host.tapShield, "visible", false)
            mouseClick(cartInfo)
            compare(requested, 1)
        }

        function test_waiterPiece() {
            const row = findChild(waiter, "waiterLabel").parent
            verify(!row.visible, "nothing before the login record is loaded")
            TestBackend.storeLogin(JSON.stringify({ status: 200, data: { id: 3, name: "Lan" }, token: "t" }))
            tryVerify(() => row.visible)
            compare(findChild(waiter, "waiterLabel").text, "Phục vụ: Lan")
            verify(!findChild(waiter, "onlineLabel").visible)
            TestBackend.setTypeOrder(1)
            tryVerify(() => findChild(waiter, "onlineLabel").visible)
            compare(findChild(waiter, "onlineLabel").text, "BÁN ONLINE")
        }

        function test_billLine_data() {
            return [
                { tag: "ordered", cancelMode: false, quantity: 3, quantityCancel: 0, minus: false },
                { tag: "cancelling, more left", cancelMode: true, quantity: 3, quantityCancel: -2, minus: true },
                { tag: "cancelling, all marked", cancelMode: true, quantity: 3, quantityCancel: -3, minus: false },
            ]
        }
        function test_billLine(data) {
            let removed = null
            const line = { id: 7, name: "Phở bò", unitPrice: "65000.00", quantity: data.quantity,
                           quantityCancel: data.quantityCancel }
            const w = make(lineComponent, { line: line, cancelMode: data.cancelMode })
            w.removeRequested.connect(l => removed = l)
            compare(findChild(w, "lineName").text, "Phở bò")
            compare(findChild(w, "linePrice").text, AppConfig.currencyFormat(65000))
            compare(findChild(w, "lineQuantity").text, "SL: " + data.quantity)
            const cancel = findChild(w, "lineCancel")
            compare(cancel.visible, data.cancelMode)
            if (data.cancelMode)
                compare(cancel.text, "Huỷ: " + data.quantityCancel)
            const minus = findChild(w, "cancelOneButton")
            compare(minus.visible, data.minus)
            if (data.minus) {
                compare(minus.Accessible.name, "Bớt")
                mouseClick(minus)
                compare(removed.id, 7)
            }
        }

        function test_billLineTapShowsTheHistory() {
            TestBackend.selectOrder(5, "A1")
            TestBackend.addHistory(5, JSON.stringify({ product_id: 7, number_of_product: 2,
                                                       time: "2024-05-01T12:00:00.000", note: "ít cay" }))
            const w = make(lineComponent, { line: { id: 7, name: "Phở", unitPrice: "1", quantity: 2,
                                                    quantityCancel: 0 } })
            const popup = w.showHistory()
            tryVerify(() => popup.opened)
            tryCompare(popup.history, "empty", false)
            compare(popup.history.rowCount(), 1)
            verify(!findChild(popup.contentItem, "historyEmpty").visible)
            mouseClick(findChild(popup.contentItem, "closeButton"))
            tryVerify(() => !popup.visible)
        }
    }
}
