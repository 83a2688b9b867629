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
    Component {
        id: createComponent
        CreateNewOrderDialog {}
    }
    Component {
        id: updateComponent
        UpdateOrderDialog {}
    }
    Component {
        id: optionComponent
        OrderOptionDialog {}
    }

    TestCase {
        id: test
        name: "HomeTableDialogs"
        when: windowShown

        readonly property string tablesPath: "/v2/list-table-using"
        readonly property string ordersPath: "/v1/make-dine-in-orders"
        property var dialog: null

        function tables(notUse, using, userUsing) {
            return JSON.stringify({ status: 200, data: { not_use: notUse, using: using,
                                                          user_using: userUsing } })
        }
        function table(id, name) {
            return { id: id, name: name }
        }
        function order(id, name) {
            return { id: id, name: name, misc: "DH" + id }
        }

        function init() {
            TestBackend.reset()
            HomeViewModel.homeOpened()
            host.snackBarDuration = 50
        }
        function cleanup() {
            if (dialog) {
                dialog.close()
                dialog.destroy()
                dialog = null
            }
            if (host.lastDialog)
                host.lastDialog.close()
            tryCompare(host, "lastDialog", null)
            wait(0)
        }

        function open(component) {
            dialog = component.createObject(root)
            dialog.open()
            tryVerify(() => dialog.opened)
            return dialog
        }
        // Waits until the order list has arrived and the dialog, grown to show it, is laid out
        // again: a click before that lands where the buttons were.
        function ordersShown(dialog) {
            tryCompare(HomeProviders.orders, "hasData", true)
            const button = findChild(dialog.contentItem, "createButton")
            tryVerify(() => button.visible && button.height > 0)
            waitForRendering(dialog.contentItem)
        }
        // Waits until the chips have their places in the wrapping block.
        function tablesShown(dialog) {
            tryCompare(dialog.chips, "status", AsyncValue.Data)
            const flow = findChild(dialog.contentItem, "tableChips").parent
            tryVerify(() => Array.prototype.some.call(flow.children, item => item.x > 0))
        }
        function chip(dialog, tableId) {
            const found = findChild(dialog.contentItem, "chip_" + tableId)
            verify(found, "chip " + tableId)
            return found
        }
        function footerButton(dialog, name) {
            const found = findChild(dialog.footer, name)
            verify(found, name)
            return found
        }
        function shownMessage() {
            tryVerify(() => host.lastDialog !== null && host.lastDialog.opened)
            return host.lastDialog.message
        }

        function test_chipsTickAndUntick() {
            TestBackend.answer(tablesPath, 200,
                               tables([table(1, "A1"), table(2, "A2"), { id: 3, name: null }], [], []))
            const d = open(createComponent)
            tablesShown(d)
            compare(chip(d, 1).text, "A1")
            compare(chip(d, 3).text, "", "a table without a name shows an empty chip")
            verify(!chip(d, 1).ticked)
            mouseClick(chip(d, 2))
            verify(chip(d, 2).ticked)
            compare(chip(d, 2).background.color, CustomStyle.mainColor)
            compare(chip(d, 2).contentItem.color, Qt.color("white"))
            mouseClick(chip(d, 1))
            compare(d.chips.tickedIds, [2, 1])
            mouseClick(chip(d, 2))
            verify(!chip(d, 2).ticked)
            compare(chip(d, 2).contentItem.color, Qt.color("black"))
            compare(d.chips.tickedIds, [1])
        }

        function test_listStates_data() {
            return [
                { tag: "no free tables", status: 200, body: tables([], [table(4, "B")], []),
                  shown: "noTables" },
                { tag: "server error", status: 500, body: "{}", shown: "tablesError" },
                { tag: "unreadable answer", status: 200, body: "{\"status\":200}", shown: "tablesError" },
            ]
        }
        function test_listStates(data) {
            TestBackend.answer(tablesPath, data.status, data.body)
            const d = open(createComponent)
            const shown = findChild(d.contentItem, data.shown)
            tryVerify(() => shown.visible)
            for (const other of ["noTables", "tablesError"]) {
                if (other !== data.shown)
                    verify(!findChild(d.contentItem, other).visible, other)
            }
            if (data.shown === "tablesError")
                compare(shown.message, "Không thể tải danh sách bàn")
            else
                compare(shown.text, "Hết bàn")
        }

        function test_retryReloadsTheTables() {
            TestBackend.answer(tablesPath, 500, "{}")
            const d = open(createComponent)
            tryCompare(d.chips, "status", AsyncValue.Error)
            TestBackend.answer(tablesPath, 200, tables([table(7, "C7")], [], []))
            const error = findChild(d.contentItem, "tablesError")
            mouseClick(error.children[1]) // "Thử lại"
            tryCompare(d.chips, "status", AsyncValue.Data)
            compare(chip(d, 7).text, "C7")
        }

        function test_confirmWithNothingTickedKeepsTheDialog_data() {
            return [
                { tag: "create", component: createComponent },
                { tag: "update", component: updateComponent },
            ]
        }
        function test_confirmWithNothingTickedKeepsTheDialog(data) {
            TestBackend.answer(tablesPath, 200, tables([table(1, "A1")], [], []))
            const d = open(data.component)
            tryCompare(d.chips, "status", AsyncValue.Data)
            mouseClick(footerButton(d, "confirmButton"))
            compare(shownMessage(), "Không có bàn nào được chọn")
            verify(d.opened)
            compare(TestBackend.requestCount(ordersPath), 0)
        }

        function test_createSelectsTheNewOrder() {
            TestBackend.answer(tablesPath, 200, tables([table(1, "A1"), table(2, "A2")], [],
                                                       [order(9, "A1,A2")]))
            TestBackend.answer(ordersPath, 200, JSON.stringify({ status: 200, message: "ok", order_id: 9 }))
            const d = open(createComponent)
            tablesShown(d)
            mouseClick(chip(d, 1))
            mouseClick(chip(d, 2))
            mouseClick(footerButton(d, "confirmButton"))
            tryVerify(() => !d.opened)
            compare(TestBackend.lastBody(ordersPath).table_id, "[1, 2]")
            compare(TestBackend.lastBody(ordersPath).order_id, 0)
            compare(host.snackBar.text, "Đã tạo đơn mới")
            compare(HomeViewModel.orderLabel, "Bàn A1,A2")
        }

        function test_createFailureShowsTheErrorAndStays() {
            TestBackend.answer(tablesPath, 200, tables([table(1, "A1")], [], []))
            TestBackend.answer(ordersPath, 500, "{}")
            const d = open(createComponent)
            tryCompare(d.chips, "status", AsyncValue.Data)
            mouseClick(chip(d, 1))
            mouseClick(footerButton(d, "confirmButton"))
            compare(shownMessage(), "Sự cố khi kết nối tới máy chủ")
            verify(d.opened)
            verify(!HomeViewModel.hasOrderSelect)
        }

        function test_unreachableServerSendsNothing() {
            TestBackend.answer(tablesPath, 200, tables([table(1, "A1")], [], []))
            TestBackend.reachable = false
            const d = open(createComponent)
            tryCompare(d.chips, "status", AsyncValue.Data)
            mouseClick(chip(d, 1))
            mouseClick(footerButton(d, "confirmButton"))
            compare(shownMessage(), "Mạng không xác định, vui lòng kiểm tra lại kết nối và thử lại")
            compare(TestBackend.requestCount(ordersPath), 0)
            verify(d.opened)
        }

        function test_updateTicksTheOrdersTablesAndSendsTheTicked() {
            TestBackend.selectOrder(5, "B1,B2")
            TestBackend.answer(tablesPath, 200, tables([table(1, "A1")],
                                                       [table(11, "B1"), table(12, "B2")],
                                                       [order(5, "B2")]))
            TestBackend.answer(ordersPath, 200, JSON.stringify({ status: 200, message: "ok" }))
            const d = open(updateComponent)
            tablesShown(d)
            verify(chip(d, 11).ticked)
            verify(chip(d, 12).ticked)
            verify(!chip(d, 1).ticked)
            // Ticked as in the creation dialog, whichever style is in force.
            compare(chip(d, 11).background.color, CustomStyle.mainColor)
            mouseClick(chip(d, 11))
            mouseClick(footerButton(d, "confirmButton"))
            tryVerify(() => !d.opened)
            compare(TestBackend.lastBody(ordersPath).table_id, "[12]")
            compare(TestBackend.lastBody(ordersPath).order_id, 5)
            compare(host.snackBar.text, "Cập nhật thành công!")
            compare(HomeViewModel.orderLabel, "Bàn B2")
        }

        function test_updateWithoutOrderShowsNoTables() {
            const d = open(updateComponent)
            const none = findChild(d.contentItem, "noTables")
            tryVerify(() => none.visible)
            compare(TestBackend.requestCount(tablesPath), 0)
        }

        function test_orderOptionTitleFollowsTheOrderType_data() {
            return [
                { tag: "restaurant", type: 2, title: "Đơn bàn TẠI NHÀ HÀNG" },
                { tag: "online", type: 1, title: "Đơn bàn BÁN ONLINE" },
            ]
        }
        function test_orderOptionTitleFollowsTheOrderType(data) {
            TestBackend.setTypeOrder(data.type)
            TestBackend.answer(tablesPath, 200, tables([], [], []))
            compare(open(optionComponent).title, data.title)
        }

        function test_orderDropDownHint_data() {
            return [
                { tag: "no orders", orders: [], hint: "Chưa có đơn bàn nào" },
                { tag: "orders, none chosen", orders: [order(5, "B1")], hint: "Chọn đơn bàn" },
            ]
        }
        function test_orderDropDownHint(data) {
            TestBackend.answer(tablesPath, 200, tables([], [], data.orders))
            const d = open(optionComponent)
            ordersShown(d)
            compare(findChild(d.contentItem, "orderBox").displayText, data.hint)
        }

        function test_choosingAnOrderSelectsIt() {
            TestBackend.answer(tablesPath, 200, tables([], [], [order(5, "B1"), order(6, "B2,B3")]))
            const d = open(optionComponent)
            ordersShown(d)
            const box = findChild(d.contentItem, "orderBox")
            box.activated(1)
            compare(HomeViewModel.orderLabel, "Bàn B2,B3")
            compare(box.displayText, "B2,B3")
        }

        function test_anOrderClosedOnTheServerIsDropped() {
            TestBackend.selectOrder(5, "B1")
            TestBackend.answer(tablesPath, 200, tables([], [], [order(6, "B2")]))
            open(optionComponent)
            tryCompare(HomeViewModel, "hasOrderSelect", false)
            compare(HomeViewModel.orderLabel, "Chưa chọn đơn bàn")
        }

        function test_updateAndCancelNeedAnOrder_data() {
            return [{ tag: "update", button: "updateButton" }, { tag: "cancel", button: "cancelOrderButton" }]
        }
        function test_updateAndCancelNeedAnOrder(data) {
            TestBackend.answer(tablesPath, 200, tables([], [], []))
            const d = open(optionComponent)
            ordersShown(d)
            mouseClick(findChild(d.contentItem, data.button))
            compare(shownMessage(), "Vui lòng chọn đơn bàn trước!")
            verify(d.opened)
        }

        function test_cancelAsksThenReleasesAllTables() {
            TestBackend.selectOrder(5, "B1")
            TestBackend.answer(tablesPath, 200, tables([], [table(11, "B1")], [order(5, "B1")]))
            TestBackend.answer(ordersPath, 200, JSON.stringify({ status: 200, message: "ok" }))
            const d = open(optionComponent)
            ordersShown(d)
            mouseClick(findChild(d.contentItem, "cancelOrderButton"))
            tryVerify(() => host.lastDialog !== null && host.lastDialog.opened)
            const confirm = host.lastDialog
            compare(confirm.title, "Xác nhận HUỶ ĐƠN BÀN")
            compare(confirm.body, "Sau khi huỷ sẽ không thể khôi phục lại được\nChỉ thực hiện khi tạo nhầm đơn hoặc khách huỷ đơn không dùng nữa")
            mouseClick(findChild(confirm.footer, "actionButton"))
            tryVerify(() => !d.opened)
            compare(TestBackend.lastBody(ordersPath).table_id, "[]")
            compare(TestBackend.lastBody(ordersPath).order_id, 5)
            compare(host.snackBar.text, "Huỷ đơn bàn thành công!")
            compare(HomeViewModel.orderLabel, "Chưa chọn đơn bàn")
        }

        function test_cancelRefusedKeepsTheOrder() {
            TestBackend.selectOrder(5, "B1")
            TestBackend.answer(tablesPath, 200, tables([], [table(11, "B1")], [order(5, "B1")]))
            const d = open(optionComponent)
            ordersShown(d)
            mouseClick(findChild(d.contentItem, "cancelOrderButton"))
            tryVerify(() => host.lastDialog !== null && host.lastDialog.opened)
            mouseClick(findChild(host.lastDialog.footer, "cancelButton"))
            tryCompare(host, "lastDialog", null)
            wait(0)
            verify(d.opened)
            compare(TestBackend.requestCount(ordersPath), 0)
            compare(HomeViewModel.orderLabel, "Bàn B1")
        }
    }
}
