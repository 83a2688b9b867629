import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic
import QtTest
import Zadirav
import ZadiravTest
import "layout.js" as Layout
import "checkout_fixture.js" as Fixture

// The app's own keyboard on the screens that are typed into, as a waiter uses it: tapping
// the field brings the layout its input hints ask for, tapped keys arrive in the field (in
// Telex where it takes Vietnamese), and the field and its button stay above the keyboard.
Item {
    id: root
    width: 1280
    height: 800

    DialogHost {
        id: host
        anchors.fill: parent
    }
    ScreenKeyboardPanel {
        id: panel
    }
    CheckoutViewModel {
        id: checkoutModel
    }
    CheckoutPage {
        id: sheet
    }
    SignalSpy {
        id: formRead
        signalName: "initialized"
    }
    SignalSpy {
        id: setupDone
        signalName: "done"
    }
    Component { id: loginComponent; LoginPage { anchors.fill: parent } }
    Component { id: menuComponent; MenuIdPage { anchors.fill: parent } }
    Component { id: configComponent; ConfigPage { anchors.fill: parent } }
    Component { id: codeComponent; ConfirmCodeDialog {} }
    Component { id: customerComponent; CreateCustomerDialog {} }

    TestCase {
        name: "ScreenKeyboard"
        when: windowShown

        property var dialog: null
        // Where the test holds the mouse down, in window coordinates, until it lifts it. A case
        // that fails with the finger down is lifted by cleanup(): the keyboard's height, which
        // follows only once no finger is on the screen, is not left frozen for the next case.
        property var held: null

        function init_data() {
            return Layout.screens()
        }
        function init() {
            TestBackend.reset()
        }
        function cleanup() {
            if (held)
                lift()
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
            // A closed dialog keeps taps off the screen for a moment.
            tryCompare(host.tapShield, "visible", false)
            Qt.inputMethod.hide()
            tryCompare(panel, "active", false)
            tryCompare(ScreenKeyboard, "height", 0)
        }

        function sizeTo(data) {
            root.width = data.width
            root.height = data.height
            tryCompare(root.Window.window, "width", data.width)
            tryCompare(root.Window.window, "height", data.height)
            tryCompare(T.Overlay.overlay, "width", data.width)
            tryCompare(T.Overlay.overlay, "height", data.height)
            CustomStyle.updateStyle(data.style)
        }

        // The key on screen that types text, or that a screen reader calls name.
        function key(name) {
            const walk = item => {
                if (!item.visible || item.width <= 0 || item.height <= 0)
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
            return walk(panel)
        }
        function tapKey(name) {
            // Keys laid out again (a resized window) are tapped where they are drawn.
            tryVerify(() => !Layout.polishPending(this, panel))
            const k = key(name)
            verify(k, "no key " + name)
            mouseClick(k)
        }
        // Taps the keys of a text: a blank is the space bar; a character the layout shown lacks
        // is looked for behind "123" or "ABC".
        function tapKeys(text) {
            for (const c of text) {
                const name = c === " " ? "Dấu cách" : c
                if (!key(name)) {
                    const other = key("123") ? "123" : "ABC"
                    tapKey(other)
                    tryVerify(() => key(name) !== null, 1000, name + " behind " + other)
                }
                tapKey(name)
            }
        }
        function screen() {
            return root.Window.window.contentItem
        }
        // The finger down on the middle of item, slid to (x, y) of the window, lifted where it is.
        function press(item) {
            held = item.mapToItem(screen(), item.width / 2, item.height / 2)
            mousePress(screen(), held.x, held.y)
        }
        function slide(x, y) {
            mouseMove(screen(), x, y, -1, Qt.LeftButton)
            held = Qt.point(x, y)
        }
        function lift() {
            const at = held
            held = null
            mouseRelease(screen(), at.x, at.y)
        }
        // A finger on a button while the keyboard is up, as a finger taps: pressed, the screen
        // laid out again, a slight slide, lifted. Whatever moves in between must not lose the tap.
        function fingerTap(item) {
            press(item)
            tryVerify(() => !Layout.polishPending(this, screen()))
            slide(held.x + 1, held.y + 1)
            lift()
        }
        function keyboardUp() {
            tryCompare(panel, "active", true)
            tryCompare(panel, "y", root.Window.window.height - panel.height)
            // What the screens read: the keyboard's height once it is up.
            tryCompare(ScreenKeyboard, "height", panel.height)
            waitForRendering(panel)
        }
        function showsLetters() {
            tryVerify(() => key("q") !== null, 1000, "the letters")
            verify(key("Chữ hoa") && key("123") && key("Dấu cách") && key("Xoá") && key("Xong")
                   && key("Ẩn bàn phím"))
        }
        function showsDigits() {
            tryVerify(() => key("5") !== null && key("q") === null, 1000, "the digit pad")
            for (const digit of "0123456789")
                verify(key(digit), "digit " + digit)
            verify(key("Xoá") && key("Xong") && key("Ẩn bàn phím"))
        }
        function above(item) {
            const top = Layout.rect(panel).y
            tryVerify(() => Layout.rect(item).bottom <= top + 0.5 && Layout.rect(item).y >= -0.5,
                      1000, Layout.describe(item) + " above the keyboard at " + top)
        }
        // Nothing of the sign-in cut: whole between the bar and the keyboard (or the release
        // line), the logo too unless it gave way for want of room, and then never a dot.
        function signInWhole(page, logoShown) {
            tryVerify(() => !Layout.polishPending(this, page))
            const body = findChild(page, "loginBody")
            const logo = findChild(page, "loginLogo")
            if (logoShown)
                verify(logo.visible, "the logo shown")
            if (logo.visible) {
                verify(Layout.inside(logo, body), Layout.describe(logo) + " in " + Layout.describe(body))
                verify(logo.width >= 48 && logo.width === logo.height, Layout.describe(logo))
            }
            for (const name of ["emailField", "passwordField", "forgotPassword", "loginButton"]) {
                const item = findChild(page, name)
                verify(Layout.inside(item, body), Layout.describe(item) + " in " + Layout.describe(body))
            }
        }
        function save(name, data) {
            Layout.save(this, screen(), TestBackend.screenshotFolder(),
                        "keyboard_" + name, data)
        }

        function test_signIn(data) {
            sizeTo(data)
            const page = createTemporaryObject(loginComponent, root)
            const email = findChild(page, "emailField")
            const password = findChild(page, "passwordField")
            mouseClick(email.field)
            keyboardUp()
            showsLetters()
            // An address or user name as typed: no capital by itself, no Telex.
            tapKeys("laau")
            compare(email.text, "laau")
            compare(LoginNotifier.email, "laau")
            above(email)
            above(findChild(page, "loginButton"))
            // The logo makes room for the form: smaller, whole under the bar.
            signInWhole(page, true)
            verify(findChild(page, "loginLogo").height < 160)
            save("sign_in", data)
            // Enter goes on to the password, as a physical Enter does.
            tapKey("Xong")
            tryVerify(() => password.field.activeFocus)
            verify(panel.active)
            verify(!key("a").showPreview, "no bubble shows a password's letters")
            tapKeys("ddo")
            compare(password.text, "ddo")
            compare(LoginNotifier.password, "ddo")
            above(password)
            above(findChild(page, "loginButton"))
            signInWhole(page, true)
            // A tap beside the fields puts the keyboard away, and the logo is whole again.
            mouseClick(page, 8, page.height / 2)
            tryCompare(panel, "active", false)
            verify(!password.field.activeFocus)
            tryCompare(ScreenKeyboard, "height", 0)
            tryCompare(findChild(page, "loginLogo"), "height", 160)
            signInWhole(page, true)
            // Tapping the field again brings it back.
            mouseClick(password.field)
            keyboardUp()
        }

        // Both fields emptied show their messages under them: the logo gives way before any of
        // the form is cut, and the field typed into and the button stay above the keyboard.
        function test_signInMessages(data) {
            sizeTo(data)
            const page = createTemporaryObject(loginComponent, root)
            const email = findChild(page, "emailField")
            const password = findChild(page, "passwordField")
            mouseClick(email.field)
            keyboardUp()
            tapKeys("a")
            tapKey("Xoá")
            tapKey("Xong")
            tryVerify(() => password.field.activeFocus)
            tapKeys("a")
            tapKey("Xoá")
            verify(findChild(email, "errorLabel").visible && findChild(password, "errorLabel").visible)
            above(password)
            above(findChild(page, "loginButton"))
            signInWhole(page, false)
            save("sign_in_messages", data)
        }

        function test_menuSearch(data) {
            sizeTo(data)
            MenuIdNotifier.applyMenuAnswers(
                JSON.stringify({ data: { status: 200, data: [{ id: 3, title: "Món nước", children: [] }] } }),
                JSON.stringify({ data: { status: 200, data: [
                    { id: 7, name: "Phở bò", unit_price: "55000", category_id: 3 },
                    { id: 8, name: "Bún chả", unit_price: "45000", category_id: 3 }] } }))
            const page = createTemporaryObject(menuComponent, root)
            // The menu is built over several frames: its search is there once it is whole.
            tryVerify(() => page.content !== null)
            const search = findChild(page, "searchInput")
            waitForRendering(search)
            mouseClick(search)
            keyboardUp()
            showsLetters()
            tapKeys("phowr")
            compare(search.text, "phở")
            compare(MenuIdNotifier.keywordSearch, "phở")
            above(search)
            save("menu_search", data)
            // The search follows every letter; Enter only puts the keyboard away.
            tapKey("Xong")
            tryCompare(panel, "active", false)
            compare(search.text, "phở")
            mouseClick(search)
            keyboardUp()
            tapKey("Ẩn bàn phím")
            tryCompare(panel, "active", false)
            MenuIdNotifier.changeSearch("")
        }

        function test_kitchenNote(data) {
            sizeTo(data)
            Dialogs.showConfirmInputDialog("Ghi chú", "Đồng ý", "Xác nhận",
                                           { labelInput: "Ghi chú", message: "Xác nhận gọi món?", maxLineInput: 3 })
            tryVerify(() => host.lastDialog && host.lastDialog.opened)
            const note = host.lastDialog.input
            // The note takes the focus as the dialog opens, and the keyboard comes with it.
            keyboardUp()
            showsLetters()
            tapKeys("banhs mif khoong hanhf")
            compare(note.text, "Bánh mì không hành")
            above(note)
            above(findChild(host.lastDialog.footer, "actionButton"))
            save("kitchen_note", data)
        }

        function test_staffCode(data) {
            sizeTo(data)
            dialog = codeComponent.createObject(root)
            dialog.open()
            tryCompare(dialog, "opened", true)
            const field = findChild(dialog.contentItem, "codeField")
            keyboardUp()
            showsDigits()
            verify(!key("1").showPreview, "no bubble shows the code's digits")
            tapKeys("1234")
            compare(field.text, "1234")
            tapKey("Xoá")
            compare(field.text, "123")
            above(field)
            above(findChild(dialog.footer, "confirmButton"))
            save("staff_code", data)
        }

        function test_customerForm(data) {
            sizeTo(data)
            dialog = customerComponent.createObject(root, { checkout: checkoutModel, phone: "" })
            dialog.open()
            tryCompare(dialog, "opened", true)
            const phone = findChild(dialog.contentItem, "phoneField")
            mouseClick(phone.children[1])
            keyboardUp()
            showsDigits()
            tapKeys("0909")
            compare(phone.text, "0909")
            above(phone)
            // The family name: letters, a capital to start with, Telex.
            const family = findChild(dialog.contentItem, "familyNameField")
            mouseClick(family.children[1])
            showsLetters()
            tapKeys("nguyeenx")
            compare(family.text, "Nguyễn")
            above(family)
            // The birthday, lowest in the form: the dialog moves or shrinks to keep it in view.
            const birthday = findChild(dialog.contentItem, "birthdayField")
            birthday.children[1].forceActiveFocus()
            showsDigits()
            above(birthday)
            tapKeys("01022001")
            compare(birthday.text, "01/02/2001")
            above(findChild(dialog.footer, "confirmButton"))
            save("customer_form", data)
        }

        function test_deviceSetup(data) {
            sizeTo(data)
            formRead.clear()
            setupDone.clear()
            const page = createTemporaryObject(configComponent, root)
            formRead.target = page.notifier
            setupDone.target = page
            const body = findChild(page, "configBody")
            // No restaurant list offered: the form by hand.
            tryVerify(() => findChild(body.item, "saveButton") && findChild(body.item, "saveButton").visible)
            const url = findChild(body.item, "apiUrlField")
            const saveButton = findChild(body.item, "saveButton")
            tryCompare(formRead, "count", 1)
            url.text = ""
            mouseClick(url.children[1])
            keyboardUp()
            showsLetters()
            // An address as typed, its digits and symbols behind "123": no capital, no Telex.
            tapKeys("http://10.0.0.9:8080/api")
            compare(url.text, "http://10.0.0.9:8080/api")
            above(url)
            above(saveButton)
            save("device_setup", data)
            // "Lưu" tapped while the keyboard is still up saves what was typed and closes the setup.
            verify(panel.active)
            fingerTap(saveButton)
            tryCompare(setupDone, "count", 1)
            compare(TestBackend.storedApiUrl(), "http://10.0.0.9:8080/api")
        }

        function test_billPoints(data) {
            sizeTo(data)
            TestBackend.answer("/v1/orders-for-table", 200,
                               Fixture.bill([Fixture.line(10, "Phở bò", 2, 120000)]))
            TestBackend.answer("/v1/mock-api-policy", 200, JSON.stringify({ data: { status: 200,
                data: [{ name: "Giảm 10%", total: 16500 }], dataCreateVouchers: [] } }))
            TestBackend.selectOrder(41, "A3")
            TestBackend.storePolicyCheckout(Fixture.storedChoices(3))
            sheet.open()
            tryCompare(sheet, "opened", true)
            tryVerify(() => sheet.checkout !== null)
            tryVerify(() => findChild(sheet.contentItem, "checkoutBody")
                      && findChild(sheet.contentItem, "checkoutBody").visible)
            tryCompare(sheet.checkout, "totalDiscount", 16500)
            const tab = findChild(sheet.contentItem, "offersTab")
            waitForRendering(tab)
            mouseClick(tab)
            tryCompare(sheet.checkout, "tabIndex", 1)
            const field = findChild(sheet.contentItem, "pointUseField")
            tryVerify(() => field.visible)
            waitForRendering(field)
            mouseClick(field)
            keyboardUp()
            showsDigits()
            // The cursor after the 0 shown, as a tap at the field's right end puts it.
            field.cursorPosition = field.text.length
            tapKey("Xoá")
            tapKeys("15")
            compare(field.text, "15")
            compare(sheet.checkout.pointUse, 15)
            // The field scrolled into view above the keyboard, "Áp dụng" above it too.
            above(field)
            const apply = findChild(sheet.contentItem, "applyButton")
            above(apply)
            save("bill_points", data)
            // "Xong" ends the typing: the keyboard goes and the points stay.
            tapKey("Xong")
            tryCompare(panel, "active", false)
            compare(sheet.checkout.pointUse, 15)
            compare(field.text, "15")
        }

        // A long press on a vowel offers its accented forms, each a key a finger can hit and a
        // screen reader names by what it types.
        function test_accentsByLongPress(data) {
            sizeTo(data)
            Dialogs.showConfirmInputDialog("Ghi chú", "Đồng ý", "Xác nhận",
                                           { labelInput: "Ghi chú", message: "Xác nhận gọi món?", maxLineInput: 3 })
            tryVerify(() => host.lastDialog && host.lastDialog.opened)
            const note = host.lastDialog.input
            keyboardUp()
            tapKeys("ph")
            press(key("o"))
            const alternatives = findChild(panel, "alternativeKeys")
            tryCompare(alternatives, "active", true)
            const list = alternatives.listView
            let horn = -1
            for (let i = 0; i < list.count; ++i) {
                if (list.model.get(i).text === "ơ")
                    horn = i
            }
            verify(horn >= 0, "ơ offered")
            waitForRendering(list)
            verify(Layout.inside(list, root), Layout.describe(list))
            for (let i = 0; i < list.count; ++i) {
                const item = list.itemAtIndex(i)
                const typed = list.model.get(i).text
                verify(item.width >= 48 && item.height >= 44, typed + ": " + Layout.describe(item))
                verify(Layout.inside(item, root), typed + ": " + Layout.describe(item))
                compare(item.Accessible.role, Accessible.Button, typed)
                compare(item.Accessible.name, typed)
            }
            compare(TestBackend.unnamedControls(panel), [])
            save("accents", data)
            // Slid onto ơ and let go: it is typed, and Telex puts the tone on it.
            const hornKey = list.itemAtIndex(horn)
            const at = hornKey.mapToItem(screen(), hornKey.width / 2, hornKey.height / 2)
            slide(at.x, at.y)
            lift()
            tryCompare(alternatives, "active", false)
            compare(note.text, "Phơ")
            tapKeys("r")
            compare(note.text, "Phở")
        }

        // Tapped while the keyboard is up, the confirming button takes the tap even as the
        // keyboard goes and the dialog moves back.
        function test_confirmWhileTyping(data) {
            sizeTo(data)
            let answered = null
            Dialogs.showConfirmInputDialog("Mã giảm giá", "Áp dụng", "Mã giảm giá",
                                           { maxLineInput: 1, inputHints: Qt.ImhNoAutoUppercase | Qt.ImhLatinOnly },
                                           answer => { answered = answer })
            tryVerify(() => host.lastDialog && host.lastDialog.opened)
            keyboardUp()
            tapKeys("giam")
            fingerTap(findChild(host.lastDialog.footer, "actionButton"))
            tryVerify(() => answered === "giam", 1000, "answered " + answered)
        }
    }
}
