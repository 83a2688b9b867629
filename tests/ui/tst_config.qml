import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Zadirav

Item {
    id: root
    width: 1024
    height: 700

    Component {
        id: pageComponent
        ConfigPage {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "ConfigPage"
        when: windowShown

        function test_opensOnTheListAndSwitchesToTheForm() {
            const page = createTemporaryObject(pageComponent, root)
            const body = findChild(page, "configBody")
            const pencil = findChild(page, "switchButton")
            compare(pencil.Accessible.name, "Đổi cách thiết lập")
            // No cloud store in this build: the list shows its error view with a retry.
            tryVerify(() => findChild(body.item, "configsError") && findChild(body.item, "configsError").visible)
            mouseClick(pencil)
            tryVerify(() => findChild(body.item, "apiUrlField") !== null)
            const url = findChild(body.item, "apiUrlField")
            tryCompare(url, "visible", true)
            compare(findChild(body.item, "saveButton").text, "Lưu")
            mouseClick(pencil)
            tryVerify(() => findChild(body.item, "configsError") !== null)
        }

        function test_everyOpeningStartsOnTheList() {
            let page = createTemporaryObject(pageComponent, root)
            mouseClick(findChild(page, "switchButton"))
            compare(page.notifier.manual, true)
            page.destroy()
            wait(0)
            page = createTemporaryObject(pageComponent, root)
            compare(page.notifier.manual, false)
            compare(page.notifier.keyword, "")
        }
    }
}
