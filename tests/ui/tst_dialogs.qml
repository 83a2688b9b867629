import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Zadirav
import ZadiravTest

Item {
    id: root
    width: 800
    height: 600

    // What a dialog covers: it counts the taps that reach it.
    MouseArea {
        id: behind
        property int taps: 0
        anchors.fill: parent
        onClicked: taps++
    }
    DialogHost {
        id: host
        anchors.fill: parent
    }

    TestCase {
        id: test
        name: "Dialogs"
        when: windowShown

        property var answers: []
        property int actionCalls: 0

        function init() {
            answers = []
            actionCalls = 0
            host.snackBarDuration = 1000
        }

        function cleanup() {
            if (host.lastDialog)
                host.lastDialog.close()
            host.processingDialog.close()
            host.snackBar.close()
            tryCompare(host, "lastDialog", null)
            wait(0) // let the answers of the closed dialogs arrive
        }

        function openedDialog() {
            tryVerify(() => host.lastDialog !== null && host.lastDialog.opened)
            return host.lastDialog
        }

        function button(dialog, name) {
            const found = findChild(dialog.footer, name)
            verify(found, name)
            return found
        }

        function askAction(options) {
            options.action = () => test.actionCalls++
            Dialogs.showConfirmAction("Nội dung", options, result => test.answers.push(result))
            return openedDialog()
        }

        function test_messageHasDefaultTitleAndOneButton() {
            Dialogs.showMessage("Đã lưu")
            const dialog = openedDialog()
            compare(dialog.title, "Thông báo")
            compare(dialog.message, "Đã lưu")
            const ok = button(dialog, "confirmButton")
            compare(ok.text, "Xác nhận")
            mouseClick(root, 5, 5) // outside the dialog
            verify(dialog.opened, "a tap outside must not close it")
            mouseClick(ok)
            tryCompare(host, "lastDialog", null)
        }

        // A double tap on a dialog's button: the first closes it, the second must not reach
        // what the dialog covered. A moment later taps go through again.
        function test_closingDialogSwallowsTheSecondTap_data() {
            return [ { tag: "message", button: "confirmButton" },
                     { tag: "question", button: "actionButton" } ]
        }
        function test_closingDialogSwallowsTheSecondTap(data) {
            behind.taps = 0
            const dialog = data.tag === "message" ? (Dialogs.showMessage("Đã lưu"), openedDialog())
                                                  : askAction({ actionTitle: "Đồng ý" })
            const target = button(dialog, data.button)
            const at = target.mapToItem(root, target.width / 2, target.height / 2)
            mouseDoubleClickSequence(root, at.x, at.y)
            tryCompare(host, "lastDialog", null)
            compare(behind.taps, 0, "the second tap reached what the dialog covered")
            tryCompare(host.tapShield, "visible", false)
            mouseClick(root, at.x, at.y)
            compare(behind.taps, 1)
        }

        function test_notCancelShowsOneCentredButton() {
            const dialog = askAction({ notCancel: true, actionTitle: "Thử in lại", title: "Chú ý" })
            compare(dialog.title, "Chú ý")
            verify(!button(dialog, "cancelButton").visible)
            const action = button(dialog, "actionButton")
            compare(action.text, "Thử in lại")
            const centre = () => action.mapToItem(dialog.footer, action.width / 2, 0).x
            tryVerify(() => Math.abs(centre() - dialog.footer.width / 2) < 1, 1000,
                      "centre " + centre() + " of " + dialog.footer.width)
            mouseClick(action)
            tryCompare(test, "answers", [true])
            compare(actionCalls, 1)
        }

        function test_defaultButtonsAnswer_data() {
            return [
                { tag: "action", button: "actionButton", answer: true, calls: 1 },
                { tag: "cancel", button: "cancelButton", answer: false, calls: 0 },
            ]
        }
        function test_defaultButtonsAnswer(data) {
            const dialog = askAction({})
            compare(dialog.title, "Xác nhận")
            compare(button(dialog, "actionButton").text, "Đồng ý")
            const cancel = button(dialog, "cancelButton")
            verify(cancel.visible)
            compare(cancel.text, "Huỷ")
            const action = button(dialog, "actionButton")
            const gaps = () => {
                const before = cancel.mapToItem(dialog.footer, 0, 0).x
                return [before,
                        action.mapToItem(dialog.footer, 0, 0).x - before - cancel.width,
                        dialog.footer.width - action.mapToItem(dialog.footer, action.width, 0).x]
            }
            // Spread evenly: the same free room before, between and after the buttons.
            tryVerify(() => { const g = gaps(); return g[0] > 0 && Math.abs(g[1] - g[0]) < 1
                                                       && Math.abs(g[2] - g[0]) < 1 },
                      1000, "gaps " + gaps())
            mouseClick(button(dialog, data.button))
            tryCompare(test, "answers", [data.answer])
            compare(actionCalls, data.calls)
        }

        function test_backKeyYieldsFalseWithoutAction_data() {
            return [
                { tag: "back", key: Qt.Key_Back, notCancel: false },
                { tag: "escape", key: Qt.Key_Escape, notCancel: false },
                { tag: "back, no cancel button", key: Qt.Key_Back, notCancel: true },
            ]
        }
        function test_backKeyYieldsFalseWithoutAction(data) {
            askAction({ notCancel: data.notCancel })
            keyClick(data.key)
            tryCompare(host, "lastDialog", null)
            tryCompare(test, "answers", [false])
            wait(0)
            compare(actionCalls, 0)
        }

        function test_actionRunsAfterTheDialogIsGone() {
            let dialogOnScreen = true
            Dialogs.showConfirmAction("Nội dung", {
                action: () => {
                    dialogOnScreen = host.lastDialog !== null
                    Dialogs.showMessage("Tiếp theo")
                }
            })
            mouseClick(button(openedDialog(), "actionButton"))
            tryVerify(() => host.lastDialog !== null && host.lastDialog.message === "Tiếp theo")
            verify(!dialogOnScreen)
            verify(openedDialog().opened, "the action may open a further dialog")
        }

        function askInput(options) {
            Dialogs.showConfirmInputDialog("Nhập mã", "Xác minh", "Mã xác thực", options,
                                           result => test.answers.push(result))
            return openedDialog()
        }

        function test_inputAnswer_data() {
            return [
                { tag: "trimmed", typed: "  Bàn 5 ", close: "actionButton", answer: "Bàn 5" },
                { tag: "blanks confirmed", typed: "   ", close: "actionButton", answer: "" },
                { tag: "nothing typed", typed: "", close: "actionButton", answer: "" },
                { tag: "cancelled", typed: "abc", close: "cancelButton", answer: undefined },
                { tag: "back key", typed: "abc", close: "back", answer: undefined },
            ]
        }
        function test_inputAnswer(data) {
            const dialog = askInput({ maxLineInput: 1 })
            compare(dialog.title, "Mã xác thực")
            compare(button(dialog, "actionButton").text, "Xác minh")
            dialog.input.text = data.typed
            if (data.close === "back")
                keyClick(Qt.Key_Back)
            else
                mouseClick(button(dialog, data.close))
            tryCompare(test.answers, "length", 1)
            compare(test.answers[0], data.answer)
        }

        // Enter and the on-screen keyboard's Done (it sends Return) confirm a one-line input; in
        // a multi-line note they start a new line.
        function test_enterConfirmsOneLine_data() {
            return [
                { tag: "code, Return", options: { obscureText: true, maxLineInput: 1 }, key: Qt.Key_Return,
                  answers: ["1234"] },
                { tag: "one line, keypad Enter", options: { maxLineInput: 1 }, key: Qt.Key_Enter,
                  answers: ["1234"] },
                { tag: "note, Return", options: { maxLineInput: 3 }, key: Qt.Key_Return, answers: [] },
            ]
        }
        function test_enterConfirmsOneLine(data) {
            const dialog = askInput(data.options)
            tryVerify(() => dialog.input.activeFocus)
            if (dialog.input === findChild(dialog.contentItem, "inputField"))
                compare(dialog.input.EnterKey.type, Qt.EnterKeyDone)
            keyClick("1"); keyClick("2"); keyClick("3"); keyClick("4")
            keyClick(data.key)
            if (data.answers.length > 0) {
                tryCompare(test.answers, "length", 1)
                verify(!dialog.visible)
            } else {
                wait(0)
                verify(dialog.opened)
                compare(dialog.input.text, "1234\n")
            }
            compare(test.answers, data.answers)
        }

        function test_inputStartsEmptyEachTime() {
            let dialog = askInput({})
            dialog.input.text = "ghi chú"
            mouseClick(button(dialog, "actionButton"))
            tryCompare(test.answers, "length", 1)
            dialog = askInput({})
            compare(dialog.input.text, "")
        }

        function test_inputOptions_data() {
            return [
                { tag: "hidden code", options: { obscureText: true, numberKeyboard: true, maxLineInput: 1 },
                  field: "inputField", name: "Nhập mã", password: true },
                { tag: "note of three lines", options: { labelInput: "Ghi chú", maxLineInput: 3 },
                  field: "inputArea", name: "Ghi chú", password: false },
                { tag: "unlimited lines", options: { message: "Xác nhận gọi món?" },
                  field: "inputArea", name: "Nhập mã", password: false },
            ]
        }
        function test_inputOptions(data) {
            const dialog = askInput(data.options)
            compare(dialog.input.objectName, data.field)
            verify(dialog.input.visible)
            compare(TestBackend.spokenName(dialog.input), data.name)
            if (data.password) {
                compare(dialog.input.echoMode, TextInput.Password)
                compare(dialog.input.passwordCharacter, "•")
                verify(dialog.input.inputMethodHints & Qt.ImhDigitsOnly)
            }
            tryVerify(() => dialog.input.activeFocus)
            dialog.close()
        }

        function test_processingIgnoresBackKeyAndTaps() {
            Dialogs.showProcessing("")
            const processing = host.processingDialog
            tryCompare(processing, "opened", true)
            compare(findChild(processing.contentItem, "processingMessage").text, "Đang xử lý")
            keyClick(Qt.Key_Back)
            keyClick(Qt.Key_Escape)
            mouseClick(root, 5, 5)
            wait(0)
            verify(processing.opened)
            Dialogs.showProcessing("Đang cập nhật")
            compare(findChild(processing.contentItem, "processingMessage").text, "Đang cập nhật")
            Dialogs.hideProcessing()
            tryCompare(processing, "opened", false)
        }

        function test_secondSnackBarReplacesTheFirst() {
            host.snackBarDuration = 100
            Dialogs.showDoneSnackBar("Đã tạo đơn mới")
            tryCompare(host.snackBar, "opened", true)
            Dialogs.showDoneSnackBar("Cập nhật thành công!")
            compare(host.snackBar.text, "Cập nhật thành công!")
            compare(host.snackBar.iconText, "✓")
            verify(host.snackBar.visible)
            tryCompare(host.snackBar, "opened", false)
        }
    }
}
