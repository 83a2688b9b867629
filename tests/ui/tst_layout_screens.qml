import QtQuick
import QtTest
import Zadirav
import ZadiravTest
import "layout.js" as Layout

// The login and device-setup screens as drawn on terminal screens.
Item {
    id: root
    width: 1280
    height: 800

    DialogHost {
        anchors.fill: parent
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
            Layout.save(this, root, TestBackend.screenshotFolder(), "login", data)
        }

        function test_config(data) {
            const page = showOn(data, configComponent)
            const body = findChild(page, "configBody")
            // The middle half of the width, centred.
            fuzzyCompare(body.width, data.width / 2, 1)
            fuzzyCompare(Layout.rect(body).x, data.width / 4, 1)
            tryVerify(() => findChild(body.item, "configsError") && findChild(body.item, "configsError").visible)
            Layout.save(this, root, TestBackend.screenshotFolder(), "config_list", data)
            mouseClick(findChild(page, "switchButton"))
            tryVerify(() => findChild(body.item, "saveButton") && findChild(body.item, "saveButton").visible)
            const save = findChild(body.item, "saveButton")
            fuzzyCompare(save.width, body.width * 0.85, 1)
            verify(Layout.inside(save, page), Layout.describe(save))
            verify(Layout.inside(findChild(body.item, "apiUrlField"), body))
            waitForRendering(page)
            Layout.save(this, root, TestBackend.screenshotFolder(), "config_form", data)
        }
    }
}
