import QtQuick
import QtTest
import Zadirav
import ZadiravTest
import "layout.js" as Layout

// The splash, the login and device-setup screens as drawn on terminal screens.
Item {
    id: root
    width: 1280
    height: 800

    DialogHost {
        id: host
        anchors.fill: parent
    }
    Component {
        id: splashComponent
        FlashContentWidget {
            anchors.fill: parent
            title: "NHÀ HÀNG PHỞ ĐẶC BIỆT"
        }
    }
    Component {
        id: loginComponent
        LoginPage {
            anchors.fill: parent
        }
    }
    Component {
        id: configComponent
        ConfigPage {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "ScreenLayout"
        when: windowShown

        function init_data() {
            return Layout.screens()
        }
        function init() {
            // A dialog closed by the last test keeps taps off the screen for a moment.
            tryCompare(host.tapShield, "visible", false)
        }
        function cleanup() {
            CustomStyle.updateStyle(1)
        }

        function showOn(data, component) {
            root.width = data.width
            root.height = data.height
            tryCompare(root.Window.window, "width", data.width)
            tryCompare(root.Window.window, "height", data.height)
            CustomStyle.updateStyle(data.style)
            const page = createTemporaryObject(component, root)
            waitForRendering(page)
            return page
        }

        function test_splash(data) {
            const page = showOn(data, splashComponent)
            const circle = findChild(page, "logoCircle")
            const title = findChild(page, "splashTitle")
            const copyright = findChild(page, "copyright")
            // The logo and the title centred, the company at the bottom, none over another.
            fuzzyCompare(Layout.rect(circle).x + circle.width / 2, data.width / 2, 1)
            fuzzyCompare(Layout.rect(title).x + title.width / 2, data.width / 2, 1)
            verify(!Layout.overlap(circle, title))
            verify(Layout.rect(title).bottom < Layout.rect(copyright).y)
            for (const item of [circle, title, copyright])
                verify(Layout.inside(item, page), Layout.describe(item))
            Layout.save(this, root, TestBackend.screenshotFolder(), "splash", data)
        }

        function test_login(data) {
            const page = showOn(data, loginComponent)
            const form = findChild(page, "loginForm")
            // 50 sp free on the left and right; the button half the width.
            fuzzyCompare(form.width, data.width - 2 * StyleConfig.sp(50), 1)
            fuzzyCompare(Layout.rect(form).x, StyleConfig.sp(50), 1)
            const button = findChild(page, "loginButton")
            fuzzyCompare(button.width, form.width / 2, 1)
            for (const name of ["emailField", "passwordField", "loginButton", "forgotPassword"])
                verify(Layout.inside(findChild(page, name), page), name)
            const bottom = findChild(page, "loginBottom")
            compare(bottom.height, 38)
            compare(Layout.rect(bottom).bottom, data.height)
            verify(!Layout.overlap(bottom, button), "the release line clears the login button")
            const config = findChild(page, "configButton")
            verify(Layout.inside(config, page), Layout.describe(config))
            // The settings button is the bar's action, at its right end.
            fuzzyCompare(Layout.rect(config).right, data.width, 1)
            compare(Layout.smallTargets(page), [])
            Layout.save(this, root, TestBackend.screenshotFolder(), "login", data)
        }

        function test_configWithoutCloud(data) {
            const page = showOn(data, configComponent)
            const body = findChild(page, "configBody")
            // The middle half of the width, centred.
            fuzzyCompare(body.width, data.width / 2, 1)
            fuzzyCompare(Layout.rect(body).x, data.width / 4, 1)
            // No cloud settings: the form straight away, nothing to switch to.
            tryVerify(() => findChild(body.item, "saveButton") && findChild(body.item, "saveButton").visible)
            verify(!findChild(page, "switchButton").visible)
            const save = findChild(body.item, "saveButton")
            fuzzyCompare(save.width, body.width * 0.85, 1)
            verify(Layout.inside(save, page), Layout.describe(save))
            const url = findChild(body.item, "apiUrlField")
            verify(Layout.inside(url, body))
            url.text = "http://192.168.1.10:8080"
            url.validate()
            const error = findChild(url, "errorLabel")
            verify(error.visible)
            verify(Layout.inside(error, body), Layout.describe(error))
            verify(!Layout.overlap(error, save), "the message pushes the button down")
            waitForRendering(page)
            compare(Layout.smallTargets(page), [])
            Layout.save(this, root, TestBackend.screenshotFolder(), "config_form", data)
        }

        function test_configWithCloud(data) {
            const config = (name, online) => ({ address: "12 Nguyễn Huệ, Quận 1", ip: "http://10.0.0.2/api",
                                                name: name, order_online: online, style: 1, active: true })
            TestBackend.offerConfigs(JSON.stringify([config("Nhà hàng Mirelo Demo", true),
                                                     config("Kaviro Lẩu hấp", false)]))
            const page = showOn(data, configComponent)
            const body = findChild(page, "configBody")
            verify(findChild(page, "switchButton").visible)
            tryVerify(() => findChild(body.item, "configsList") && findChild(body.item, "configsList").count === 2)
            waitForRendering(page)
            compare(Layout.smallTargets(page), [])
            Layout.save(this, root, TestBackend.screenshotFolder(), "config_list", data)
            // The confirmation, whose symbols need the colour emoji font.
            mouseClick(findChild(body.item, "configsList").itemAtIndex(0))
            tryVerify(() => host.lastDialog && host.lastDialog.opened)
            waitForRendering(host.lastDialog.contentItem)
            compare(Layout.smallTargets(host.lastDialog.contentItem.parent), [])
            Layout.save(this, root, TestBackend.screenshotFolder(), "config_confirm", data)
            host.lastDialog.close()
            tryCompare(host, "lastDialog", null)
            TestBackend.offerConfigs("")
        }
    }
}
