import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic
import QtTest
import Zadirav
import ZadiravTest
import "layout.js" as Layout

// The table-order dialogs, the dish detail and the shared dialogs as drawn on terminal screens:
// the widths the screens give them, nothing sticking out, no text cut.
Item {
    id: root
    width: 1280
    height: 800

    DialogHost {
        id: host
        anchors.fill: parent
    }
    Component { id: createComponent; CreateNewOrderDialog {} }
    Component { id: updateComponent; UpdateOrderDialog {} }
    Component { id: optionComponent; OrderOptionDialog {} }
    Component { id: codeComponent; ConfirmCodeDialog {} }
    Component { id: orderTypeComponent; OrderTypeSelectDialog {} }
    Component { id: infoComponent; InfoRestaurantDialog {} }
    Component { id: detailComponent; DetailProductWidget {} }
    Component { id: imageComponent; ViewImageWidget {} }

    TestCase {
        name: "DialogLayout"
        when: windowShown

        property var dialog: null

        function tables() {
            const free = []
            for (let i = 1; i <= 24; ++i)
                free.push({ id: i, name: "Bàn sân vườn " + i })
            return JSON.stringify({ status: 200, data: { not_use: free, using: [{ id: 40, name: "VIP 1" }],
                                                          user_using: [{ id: 5, name: "VIP 1", misc: "DH5" }] } })
        }

        function init_data() {
            return Layout.screens()
        }
        function init() {
            TestBackend.reset()
            HomeViewModel.homeOpened()
            TestBackend.storeLogin(JSON.stringify({ status: 200, token: "t", data: { id: 3, name: "Lan",
                restaurant: { id: 1, name: "Nhà hàng Mirelo Demo", address: "12 Nguyễn Huệ, Quận 1, TP. Hồ Chí Minh" } } }))
            TestBackend.answer("/v2/list-table-using", 200, tables())
            TestBackend.selectOrder(5, "VIP 1")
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
            CustomStyle.updateStyle(1)
        }

        function openOn(data, component, properties) {
            root.width = data.width
            root.height = data.height
            tryCompare(root.Window.window, "width", data.width)
            // Popups take the overlay's size, which follows the window a little later.
            tryCompare(T.Overlay.overlay, "width", data.width)
            tryCompare(T.Overlay.overlay, "height", data.height)
            tryCompare(root.Window.window, "height", data.height)
            CustomStyle.updateStyle(data.style)
            dialog = component.createObject(root, properties || {})
            dialog.open()
            tryCompare(dialog, "opened", true)
            return dialog
        }
        function frame(popup) {
            return popup.contentItem.parent
        }
        function checkDrawn(data, name) {
            waitForRendering(frame(dialog))
            compare(Layout.faultsIn(frame(dialog)), [])
            compare(Layout.smallTargets(frame(dialog)), [])
            verify(Layout.inside(frame(dialog), root), Layout.describe(frame(dialog)))
            Layout.save(this, root, TestBackend.screenshotFolder(), name, data)
        }

        function test_tableDialogsTakeHalfTheWidth(data) {
            for (const component of [createComponent, updateComponent]) {
                openOn(data, component)
                fuzzyCompare(dialog.width, data.width / 2, 1)
                tryCompare(dialog.chips, "status", AsyncValue.Data)
                const chips = findChild(dialog.contentItem, "tableChips").parent
                tryVerify(() => Array.prototype.some.call(chips.children, item => item.x > 0))
                checkDrawn(data, component === createComponent ? "dialog_create_order" : "dialog_update_order")
                dialog.close()
                dialog.destroy()
                dialog = null
            }
        }

        function test_orderOptions(data) {
            TestBackend.selectOrder(5, "VIP 1")
            openOn(data, optionComponent)
            tryCompare(HomeProviders.orders, "hasData", true)
            tryVerify(() => findChild(dialog.contentItem, "createButton").height > 0)
            checkDrawn(data, "dialog_order_options")
        }

        function test_smallDialogs_data() {
            const rows = []
            for (const screen of Layout.screens()) {
                rows.push(Object.assign({}, screen, { tag: screen.tag + " code", dialogName: "code" }))
                rows.push(Object.assign({}, screen, { tag: screen.tag + " order type", dialogName: "orderType" }))
                rows.push(Object.assign({}, screen, { tag: screen.tag + " restaurant", dialogName: "info" }))
            }
            return rows
        }
        function test_smallDialogs(data) {
            const components = { code: codeComponent, orderType: orderTypeComponent, info: infoComponent }
            openOn(data, components[data.dialogName])
            if (data.dialogName === "orderType") {
                // Centred in the dialog, not on its left half.
                const middle = Layout.rect(frame(dialog)).x + frame(dialog).width / 2
                for (const name of ["restaurantButton", "onlineButton"]) {
                    const button = findChild(dialog.contentItem, name)
                    compare(button.width, 320)
                    fuzzyCompare(Layout.rect(button).x + button.width / 2, middle, 1)
                }
            }
            if (data.dialogName === "info")
                tryCompare(findChild(dialog.contentItem, "restaurantName"), "visible", true)
            checkDrawn(data, "dialog_" + data.dialogName)
        }

        // A shared dialog the host shows, checked and saved, then closed.
        function checkHostDialog(data, name) {
            tryVerify(() => host.lastDialog && host.lastDialog.opened)
            waitForRendering(host.lastDialog.contentItem)
            compare(Layout.faultsIn(frame(host.lastDialog)), [])
            compare(Layout.smallTargets(frame(host.lastDialog)), [])
            Layout.save(this, root, TestBackend.screenshotFolder(), name, data)
            host.lastDialog.close()
            tryCompare(host, "lastDialog", null)
        }

        function test_sharedDialogs(data) {
            root.width = data.width
            root.height = data.height
            tryCompare(root.Window.window, "width", data.width)
            // Popups take the overlay's size, which follows the window a little later.
            tryCompare(T.Overlay.overlay, "width", data.width)
            tryCompare(T.Overlay.overlay, "height", data.height)
            CustomStyle.updateStyle(data.style)
            dialog = null
            Dialogs.showConfirmAction("Sau khi huỷ sẽ không thể khôi phục lại được\nChỉ thực hiện khi tạo nhầm đơn hoặc khách huỷ đơn không dùng nữa",
                                      { title: "Xác nhận HUỶ ĐƠN BÀN" })
            checkHostDialog(data, "dialog_confirm")
            Dialogs.showConfirmInputDialog("Ghi chú", "Đồng ý", "Xác nhận",
                                           { labelInput: "Ghi chú", message: "Xác nhận gọi món?", maxLineInput: 3 })
            checkHostDialog(data, "dialog_note")
            Dialogs.showConfirmInputDialog("Mã giảm giá", "Áp dụng", "Nhập mã giảm giá",
                                           { labelInput: "Mã giảm giá" })
            checkHostDialog(data, "dialog_one_line")
            Dialogs.showMessage("Vui lòng gọi phục vụ để thực hiện thanh toán", "Thanh toán")
            checkHostDialog(data, "dialog_message")
        }

        function test_dishDetail(data) {
            const answers = [JSON.stringify({ data: { status: 200, data: [{ id: 3, title: "Đồ uống", children: [] }] } }),
                             JSON.stringify({ data: { status: 200, data: [{ id: 7, name: "Trà đào cam sả hạt chia", unit_price: "45000",
                                                                            category_id: 3, description: "<p>Trà đào <b>tươi</b></p>" }] } })]
            MenuIdNotifier.applyMenuAnswers(answers[0], answers[1])
            openOn(data, detailComponent, { productId: 7 })
            fuzzyCompare(dialog.width, data.width / 2, 1)
            fuzzyCompare(dialog.height, data.height * 0.95, 1)
            checkDrawn(data, "dish_detail")
            dialog.close()
            dialog = null
            openOn(data, imageComponent, { source: "" })
            fuzzyCompare(dialog.width, data.width / 2, 1)
            fuzzyCompare(dialog.height, data.height * 0.95, 1)
            checkDrawn(data, "dish_image")
            dialog.close() // destroys itself
            dialog = null
        }
    }
}
