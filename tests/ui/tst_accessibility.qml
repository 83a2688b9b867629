import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Zadirav
import ZadiravTest

// Every control a waiter can use on each screen and dialog has a name a screen reader can
// say, and every tappable area is a control.
Item {
    id: root
    width: 1280
    height: 800

    DialogHost {
        id: host
        anchors.fill: parent
    }
    ScreenKeyboardPanel {
        id: keyboardPanel
    }
    Component {
        id: typingFixture
        Column {
            TextField { objectName: "letters"; Accessible.name: "Ghi chú" }
            TextField { objectName: "digits"; Accessible.name: "Số điểm"; inputMethodHints: Qt.ImhDigitsOnly }
        }
    }
    Component { id: loginComponent; LoginPage { anchors.fill: parent } }
    Component { id: configComponent; ConfigPage { anchors.fill: parent } }
    Component { id: menuComponent; MenuIdPage { anchors.fill: parent } }
    Component { id: menuErrorComponent; AppErrorWidget { anchors.fill: parent; showLogout: true } }
    Component { id: cartComponent; CartPage {} }
    Component { id: createComponent; CreateNewOrderDialog {} }
    Component { id: updateComponent; UpdateOrderDialog {} }
    Component { id: optionComponent; OrderOptionDialog {} }
    Component { id: codeComponent; ConfirmCodeDialog {} }
    Component { id: orderTypeComponent; OrderTypeSelectDialog {} }
    Component { id: infoComponent; InfoRestaurantDialog {} }
    Component { id: detailComponent; DetailProductWidget {} }
    Component { id: imageComponent; ViewImageWidget {} }
    Component { id: moreComponent; MorePage {} }
    Component { id: updateAppComponent; UpdateAppPage {} }
    Component { id: checkoutComponent; CheckoutPage {} }

    // Fixtures the audit has to see through.
    Component {
        id: glyphButtonFixture
        Row {
            Button { text: "Lưu" }
            Button { objectName: "closeGlyph"; text: "✕" }
        }
    }
    Component {
        id: tapAreaFixture
        Rectangle {
            width: 48; height: 48
            MouseArea { anchors.fill: parent }
        }
    }
    Component {
        id: bareTextFixture
        Column {
            Text { text: "Bàn A1" }
            Image {}
        }
    }
    Component {
        id: unnamedFieldFixture
        Column {
            TextField { objectName: "noteField" }
            TextField { objectName: "readOnlyField"; readOnly: true }
            Button { text: "✕"; enabled: false }
            Button { text: "✕"; visible: false }
        }
    }
    // A long press's list as Qt's own style draws it: a form with no role and no name.
    Component {
        id: bareAccentFixture
        Item {
            objectName: "keyboardPanel"
            width: 96; height: 48
            Item {
                objectName: "alternativeKeys"
                property alias listView: accents
                anchors.fill: parent
                ListView {
                    id: accents
                    anchors.fill: parent
                    orientation: ListView.Horizontal
                    model: ["ơ"]
                    delegate: Item { width: 48; height: 48 }
                }
            }
        }
    }
    Component {
        id: passwordFieldFixture
        Column {
            TextField { objectName: "namedCode"; echoMode: TextInput.Password; FieldName.text: "Mã xác thực" }
            TextField { objectName: "qtNamedCode"; echoMode: TextInput.Password; Accessible.name: "Mã xác thực" }
        }
    }

    TestCase {
        name: "Accessibility"
        when: windowShown

        property var shown: []

        function dish(id, name, extra) {
            const d = { id: id, name: name, unit_price: "45000", category_id: 3 }
            return Object.assign(d, extra || {})
        }

        function init() {
            TestBackend.reset()
            HomeViewModel.homeOpened()
            TestBackend.storeLogin(JSON.stringify({ status: 200, token: "t", data: { id: 3, name: "Lan",
                restaurant: { id: 1, name: "Nhà hàng Mirelo Demo", address: "12 Nguyễn Huệ" } } }))
            TestBackend.selectOrder(5, "VIP 1")
            TestBackend.answer("/v2/list-table-using", 200, JSON.stringify({ status: 200, data: {
                not_use: [{ id: 1, name: "A1" }], using: [{ id: 5, name: "VIP 1" }],
                user_using: [{ id: 5, name: "VIP 1", misc: "DH5" }] } }))
            TestBackend.answer("/v1/orders-for-table", 200, JSON.stringify({ status: 200, data: [{ id: 5, order_item: [
                { id: 8, quantity: 2, unit_price: "30000", name: "Cà phê", unit: "Ly", tax: 0, total_ordered: 60000,
                  quantity_cancel: 0 }] }] }))
            const combo = dish(9, "Combo trưa", { description: JSON.stringify([{ name: "Cơm gà", image: "" }]) })
            MenuIdNotifier.applyMenuAnswers(
                JSON.stringify({ data: { status: 200, data: [{ id: 3, title: "Đồ uống", children: [] }] } }),
                JSON.stringify({ data: { status: 200, data: [dish(7, "Trà đào"), dish(8, "Cà phê"), combo] } }))
            TestBackend.addDish(JSON.stringify(dish(7, "Trà đào")))
            TestBackend.addDish(JSON.stringify(dish(8, "Cà phê")))
            TestBackend.addDish(JSON.stringify(dish(8, "Cà phê")))
            HomeProviders.productsSelectingByOrder.refresh()
        }
        function cleanup() {
            for (const item of shown) {
                if (item.close)
                    item.close()
                else
                    item.destroy()
            }
            shown = []
            if (host.lastDialog)
                host.lastDialog.close()
            tryCompare(host, "lastDialog", null)
            // A closed dialog keeps taps off the screen for a moment.
            tryCompare(host.tapShield, "visible", false)
        }

        function show(component, properties) {
            const item = component.createObject(root, properties || {})
            shown.push(item)
            if (item.open) {
                item.open()
                tryCompare(item, "opened", true)
            }
            return item
        }
        function audit(screen) {
            wait(0) // layouts settle
            compare(TestBackend.unnamedControls(screen), [])
        }

        function test_auditSeesFaults_data() {
            return [
                { tag: "glyph button", component: glyphButtonFixture, faults: ["Button '✕' at 0,0 (closeGlyph)"] },
                { tag: "bare tap area", component: tapAreaFixture, faults: ["tap area in QQuickRectangle '' is no named control"] },
                { tag: "nothing to press", component: bareTextFixture, faults: ["no control found: the audit saw nothing"] },
                { tag: "unnamed field", component: unnamedFieldFixture, faults: ["EditableText '' at 0,0 (noteField)"] },
                { tag: "bare accent", component: bareAccentFixture, faults: ["no interface '' at 0,0 (in alternativeKeys)"] },
                // Qt Quick drops a password field's Accessible.name; FieldName carries it.
                { tag: "password field", component: passwordFieldFixture, faults: ["EditableText '' at 0,0 (qtNamedCode)"] },
            ]
        }
        function test_auditSeesFaults(data) {
            const fixture = show(data.component)
            wait(0)
            const faults = TestBackend.unnamedControls(fixture).map(f => f.replace(/ at \d+,\d+/, " at 0,0"))
            compare(faults, data.faults)
        }

        function test_pages() {
            let page = show(loginComponent)
            audit(page)
            page = show(configComponent)
            tryVerify(() => findChild(page, "saveButton") && findChild(page, "saveButton").visible)
            audit(page)
            // One setup screen at a time: a new one takes over the state holder.
            shown.splice(shown.indexOf(page), 1)
            page.destroy()
            wait(0)
            TestBackend.offerConfigs(JSON.stringify([{ address: "12 Nguyễn Huệ", ip: "http://10.0.0.2/api",
                                                       name: "Phở", order_online: true, style: 1, active: true }]))
            page = show(configComponent)
            tryVerify(() => findChild(page, "configsList") && findChild(page, "configsList").count === 1)
            audit(page)
            TestBackend.offerConfigs("")
            audit(show(menuErrorComponent))
        }

        function test_menuAndFooter() {
            const page = show(menuComponent)
            tryVerify(() => page.content !== null)
            tryVerify(() => findChild(page, "sectionList").count > 0)
            audit(page)
        }

        function test_cartTabs() {
            const cart = show(cartComponent)
            tryVerify(() => findChild(cart.contentItem, "collectedList") && findChild(cart.contentItem, "collectedList").count === 2)
            audit(cart)
            mouseClick(findChild(cart.contentItem, "orderedTab"))
            tryVerify(() => findChild(cart.contentItem, "orderedList").count === 1)
            audit(cart)
        }

        function test_moreAndUpdateScreens() {
            UpdateBackend.reset()
            UpdateBackend.android = true
            TestBackend.setEnableOrderOnline(true)
            UpdateBackend.publish("V1.3.0")
            const more = show(moreComponent)
            tryVerify(() => findChild(more.contentItem, "buttonUpdateApp") !== null && !MoreNotifier.loading)
            audit(more)
            const update = show(updateAppComponent)
            tryVerify(() => findChild(update.contentItem, "updateButton") !== null)
            audit(update)
            UpdateBackend.reset()
        }

        function test_checkoutAndRating() {
            const sheet = show(checkoutComponent)
            tryVerify(() => findChild(sheet.contentItem, "checkoutBody") && findChild(sheet.contentItem, "checkoutBody").visible)
            audit(sheet)
            const tab = findChild(sheet.contentItem, "orderPaymentTab")
            mouseClick(findChild(tab, "paymentButton"))
            tryVerify(() => tab.ratingDialog !== null && tab.ratingDialog.opened)
            audit(tab.ratingDialog)
            tab.ratingDialog.close()
            tryVerify(() => tab.ratingDialog === null)
        }

        function test_dialogs_data() {
            return [
                { tag: "access code", component: codeComponent },
                { tag: "table order options", component: optionComponent, waitFor: "createButton" },
                { tag: "new table order", component: createComponent, waitFor: "chip_1" },
                { tag: "move table order", component: updateComponent, waitFor: "chip_1" },
                { tag: "order type", component: orderTypeComponent },
                { tag: "restaurant", component: infoComponent },
                { tag: "dish detail", component: detailComponent, properties: { productId: 7 } },
                { tag: "combo detail", component: detailComponent, properties: { productId: 9 } },
                { tag: "picture", component: imageComponent, properties: { source: "" } },
            ]
        }
        function test_dialogs(data) {
            const dialog = show(data.component, data.properties)
            if (data.waitFor)
                tryVerify(() => findChild(dialog.contentItem, data.waitFor) && findChild(dialog.contentItem, data.waitFor).visible)
            audit(dialog)
        }

        // Every key names what it types or does: letters, digits and symbols, the digit pad.
        function test_keyboard() {
            const fields = show(typingFixture)
            const keyNamed = name => {
                const walk = item => {
                    if (!item.visible || item.width <= 0)
                        return null
                    if (item.keyType !== undefined && (item.text === name || item.Accessible.name === name))
                        return item
                    for (let i = 0; i < item.children.length; ++i) {
                        const found = walk(item.children[i])
                        if (found)
                            return found
                    }
                    return null
                }
                return walk(keyboardPanel)
            }
            mouseClick(findChild(fields, "letters"))
            tryCompare(keyboardPanel, "active", true)
            tryVerify(() => keyNamed("q") !== null)
            for (const name of ["Xoá", "Dấu cách", "Xong", "Chữ hoa", "123", "Ẩn bàn phím"])
                verify(keyNamed(name), name)
            audit(keyboardPanel)
            // A long press on the full stop offers ? and !, named as the keys are.
            const stop = keyNamed("Dấu chấm")
            mousePress(stop)
            const alternatives = findChild(keyboardPanel, "alternativeKeys")
            tryCompare(alternatives, "active", true)
            const offered = []
            for (let i = 0; i < alternatives.listView.count; ++i)
                offered.push(alternatives.listView.itemAtIndex(i).Accessible.name)
            compare(offered, ["Dấu hỏi", "Chấm than"])
            audit(keyboardPanel)
            mouseRelease(stop)
            tryCompare(alternatives, "active", false)
            mouseClick(keyNamed("123"))
            tryVerify(() => keyNamed("ABC") !== null && keyNamed("1") !== null)
            audit(keyboardPanel)
            mouseClick(keyNamed("ABC"))
            tryVerify(() => keyNamed("q") !== null)
            mouseClick(findChild(fields, "digits"))
            tryVerify(() => keyNamed("5") !== null && keyNamed("q") === null)
            audit(keyboardPanel)
            Qt.inputMethod.hide()
            tryCompare(keyboardPanel, "active", false)
        }

        function test_sharedDialogs() {
            Dialogs.showMessage("Không có sản phẩm nào")
            tryVerify(() => host.lastDialog && host.lastDialog.opened)
            audit(host.lastDialog)
            host.lastDialog.close()
            tryCompare(host, "lastDialog", null)
            Dialogs.showConfirmAction("Xác nhận gọi món?")
            tryVerify(() => host.lastDialog && host.lastDialog.opened)
            audit(host.lastDialog)
            host.lastDialog.close()
            tryCompare(host, "lastDialog", null)
            Dialogs.showConfirmInputDialog("Ghi chú", "Đồng ý", "Xác nhận", { labelInput: "Ghi chú", maxLineInput: 3 })
            tryVerify(() => host.lastDialog && host.lastDialog.opened)
            audit(host.lastDialog)
            host.lastDialog.close()
            tryCompare(host, "lastDialog", null)
            Dialogs.showConfirmInputDialog("Nhập mã xác thực", "Xác minh", "Mã xác thực", { obscureText: true, numberKeyboard: true })
            tryVerify(() => host.lastDialog && host.lastDialog.opened)
            audit(host.lastDialog)
        }
    }
}
