import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Zadirav
import ZadiravTest

Item {
    id: root
    width: 1024
    height: 700

    DialogHost {
        anchors.fill: parent
    }
    Component {
        id: pageComponent
        ConfigPage {
            anchors.fill: parent
        }
    }
    // The form fills its field from the store after it opens; typing starts after that.
    SignalSpy {
        id: formReady
        signalName: "initialized"
    }
    SignalSpy {
        id: doneSpy
        signalName: "done"
    }

    TestCase {
        name: "ConfigPage"
        when: windowShown

        function offerTwo() {
            const config = (name, ip) => ({ address: "12 Nguyễn Huệ", ip: ip, name: name,
                                            order_online: true, style: 1, active: true })
            TestBackend.offerConfigs(JSON.stringify([config("Phở Hà Nội", "http://10.0.0.2/api"),
                                                     config("Kaviro Lẩu", "http://10.0.0.3/api")]))
        }
        function init() {
            TestBackend.reset()
            doneSpy.clear()
        }
        function cleanup() {
            TestBackend.offerConfigs("")
        }
        function open() {
            const page = createTemporaryObject(pageComponent, root)
            doneSpy.target = page
            formReady.clear()
            formReady.target = page.notifier
            return page
        }
        function type(item, text) {
            item.forceActiveFocus()
            tryVerify(() => item.activeFocus)
            for (const c of text)
                keyClick(c)
        }
        // The text input of a TextFieldSimpleWidget.
        function field(widget) {
            for (let i = 0; i < widget.children.length; ++i) {
                if (widget.children[i].echoMode !== undefined)
                    return widget.children[i]
            }
            return null
        }

        function test_withCloudOpensOnTheListAndSwitchesToTheForm() {
            offerTwo()
            const page = open()
            const body = findChild(page, "configBody")
            const pencil = findChild(page, "switchButton")
            compare(pencil.Accessible.name, "Đổi cách thiết lập")
            verify(pencil.visible)
            tryVerify(() => findChild(body.item, "configsList") && findChild(body.item, "configsList").count === 2)
            mouseClick(pencil)
            tryVerify(() => findChild(body.item, "apiUrlField") !== null)
            tryCompare(findChild(body.item, "apiUrlField"), "visible", true)
            compare(findChild(body.item, "saveButton").text, "Lưu")
            mouseClick(pencil)
            tryVerify(() => findChild(body.item, "configsList") !== null)
        }

        function test_withoutCloudOpensOnTheForm() {
            const page = open()
            const body = findChild(page, "configBody")
            compare(page.notifier.manual, true)
            tryVerify(() => findChild(body.item, "apiUrlField") && findChild(body.item, "apiUrlField").visible)
            verify(!findChild(page, "switchButton").visible, "no list to switch to")
            verify(!findChild(body.item, "configsError"), "no error view with a retry that cannot succeed")
        }

        function test_searchFieldShowsTheKeptKeyword() {
            offerTwo()
            const page = open()
            const body = findChild(page, "configBody")
            tryVerify(() => findChild(body.item, "configsList") && findChild(body.item, "configsList").count === 2)
            type(field(findChild(body.item, "searchField")), " kav")
            tryCompare(findChild(body.item, "configsList"), "count", 1)
            mouseClick(findChild(page, "switchButton"))
            tryVerify(() => findChild(body.item, "apiUrlField") !== null)
            mouseClick(findChild(page, "switchButton"))
            tryVerify(() => findChild(body.item, "configsList") && findChild(body.item, "configsList").count === 1)
            // The filter and its field agree.
            compare(findChild(body.item, "searchField").text, page.notifier.keyword)
            compare(page.notifier.keyword, "kav")
        }

        function test_wrongAddressIsShownAndNotSaved_data() {
            return [
                { tag: "not an address", typed: "not a url at all",
                  message: "Địa chỉ phải bắt đầu bằng http:// hoặc https://" },
                { tag: "no path", typed: "http://192.168.1.10:8080",
                  message: "Địa chỉ cần có đường dẫn sau máy chủ, ví dụ http://192.168.1.10:8080/api" },
            ]
        }
        function test_wrongAddressIsShownAndNotSaved(data) {
            const page = open()
            const body = findChild(page, "configBody")
            tryVerify(() => findChild(body.item, "apiUrlField") && findChild(body.item, "apiUrlField").visible)
            const url = findChild(body.item, "apiUrlField")
            tryCompare(formReady, "count", 1)
            const before = TestBackend.storedApiUrl()
            url.text = ""
            type(field(url), data.typed)
            const error = findChild(url, "errorLabel")
            tryCompare(error, "text", data.message)
            verify(error.visible)
            mouseClick(findChild(body.item, "saveButton"))
            wait(0)
            compare(doneSpy.count, 0)
            compare(TestBackend.storedApiUrl(), before)
        }

        function test_goodAddressIsSavedWithoutTrailingSlash() {
            const page = open()
            const body = findChild(page, "configBody")
            tryVerify(() => findChild(body.item, "apiUrlField") && findChild(body.item, "apiUrlField").visible)
            const url = findChild(body.item, "apiUrlField")
            tryCompare(formReady, "count", 1)
            url.text = ""
            type(field(url), "http://10.0.0.9:8080/api/")
            compare(findChild(url, "errorLabel").visible, false)
            mouseClick(findChild(body.item, "saveButton"))
            tryCompare(doneSpy, "count", 1)
            compare(TestBackend.storedApiUrl(), "http://10.0.0.9:8080/api")
        }

        function test_everyOpeningStartsAfresh() {
            offerTwo()
            let page = open()
            mouseClick(findChild(page, "switchButton"))
            compare(page.notifier.manual, true)
            page.destroy()
            wait(0)
            page = open()
            compare(page.notifier.manual, false)
            compare(page.notifier.keyword, "")
        }
    }
}
