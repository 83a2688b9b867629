import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Zadirav
import ZadiravTest

Item {
    id: root
    width: 1280
    height: 800

    DialogHost {
        id: host
        anchors.fill: parent
    }
    Component {
        id: pageComponent
        UpdateAppPage {}
    }

    TestCase {
        id: test
        name: "UpdateApp"
        when: windowShown

        property var page: null

        function open() {
            page = pageComponent.createObject(root)
            page.open()
            tryCompare(page, "opened", true)
            return page
        }
        function find(name) {
            return findChild(page.contentItem, name)
        }
        function body() {
            return find("updateBody").item
        }

        function init() {
            TestBackend.reset()
            UpdateBackend.reset()
            UpdateBackend.android = true
        }
        function cleanup() {
            if (page) {
                page.close()
                page.destroy()
                page = null
            }
            if (host.lastDialog)
                host.lastDialog.close()
            root.width = 1280
            root.height = 800
            wait(0)
        }

        function test_eachStateOfTheRelease_data() {
            return [
                { tag: "missing document", version: "", view: "updateError" },
                { tag: "same version", version: "V1.2.0", view: "updateUpToDate" },
                { tag: "newer", version: "V1.3.0", view: "updateNewVersion" },
                { tag: "older", version: "V1.0.0", view: "updateNewVersion" },
            ]
        }
        function test_eachStateOfTheRelease(data) {
            UpdateBackend.publish(data.version)
            open()
            tryVerify(() => body() && body().objectName === data.view)
            // Only a new version offers buttons.
            compare(find("updateButton") !== null, data.view === "updateNewVersion")
            compare(find("manualButton") !== null, data.view === "updateNewVersion")
        }

        function test_newVersionShowsBothVersions() {
            UpdateBackend.publish("V1.3.0")
            open()
            tryVerify(() => body() && body().objectName === "updateNewVersion")
            compare(findChild(find("newVersionLine"), "lineValue").text, "V1.3.0")
            compare(findChild(find("releaseTimeLine"), "lineValue").text, "01/05/2024 12:30:00")
            compare(findChild(find("noteLine"), "lineValue").text, "Sửa lỗi in hoá đơn")
            compare(find("updateButton").text, "CẬP NHẬT")
            verify(!find("downloadProgress").visible)
            mouseClick(find("manualButton"))
            compare(UpdateBackend.openedUrls(), ["http://127.0.0.1:9/app.apk"])
        }

        function test_progressIsClampedAndHidesTheButton_data() {
            return [
                { tag: "below", percent: -5, text: "0.0%", share: 0 },
                { tag: "inside", percent: 45, text: "45.0%", share: 0.45 },
                { tag: "above", percent: 120, text: "100.0%", share: 1 },
            ]
        }
        function test_progressIsClampedAndHidesTheButton(data) {
            UpdateBackend.publish("V1.3.0")
            UpdateBackend.showProgress(data.percent)
            open()
            tryVerify(() => body() && body().objectName === "updateNewVersion")
            verify(find("downloadProgress").visible)
            verify(!find("updateButton").visible)
            compare(find("progressText").text, data.text)
            const track = find("progressTrack")
            fuzzyCompare(find("progressFill").width, track.width * data.share, 0.5)
        }

        function test_proportions_data() {
            return [{ tag: "1280x800", w: 1280, h: 800 }, { tag: "1024x768", w: 1024, h: 768 }]
        }
        function test_proportions(data) {
            root.width = data.w
            root.height = data.h
            UpdateBackend.publish("V1.3.0")
            open()
            tryVerify(() => body() && body().objectName === "updateNewVersion")
            wait(0)
            fuzzyCompare(find("newVersionCard").width, data.w * 0.33, 1)
            fuzzyCompare(find("currentVersionCard").width, data.w * 0.33, 1)
            fuzzyCompare(find("updateButton").width, data.w * 0.3, 1)
            UpdateBackend.showProgress(10)
            tryVerify(() => Math.abs(find("progressTrack").width - data.w / 4) < 1,
                      5000, "the bar is a quarter of the width")
            // Everything fits on the screen.
            const content = body()
            const top = content.mapToItem(root, 0, 0).y
            verify(top >= 0 && top + content.height <= data.h, "fits " + top + "+" + content.height)
        }
    }
}
