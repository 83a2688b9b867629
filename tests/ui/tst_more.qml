import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic
import QtTest
import Zadirav
import ZadiravTest
import "layout.js" as Layout

Item {
    id: root
    width: 1280
    height: 800

    DialogHost {
        id: host
        anchors.fill: parent
    }
    HomeDialogHost {
        id: homeDialogs
    }
    MorePage {
        id: more
    }

    TestCase {
        id: test
        name: "More"
        when: windowShown

        // The lines in the order the screen lists them.
        readonly property var order: ["profileLine", "typeOrderDivider", "buttonTypeOrder",
            "buttonUpdateData", "buttonClearCache", "buttonLogout", "aboutDevice",
            "deviceDivider", "aboutLine", "buttonUpdateApp"]

        function line(name) {
            return findChild(more.contentItem, name)
        }
        function openMore() {
            more.open()
            tryCompare(more, "opened", true)
            tryVerify(() => !MoreNotifier.loading && line("aboutLine") !== null)
            // The column lays out the lines that have just become visible.
            waitForItemPolished(line("moreLines").contentItem.children[0])
        }

        function init() {
            TestBackend.reset()
            UpdateBackend.reset()
            TestBackend.storeLogin(JSON.stringify({
                data: { name: "Nguyễn Văn An", email: "waiter@zadirav.vn" },
                restaurant: { id: 1, name: "Nhà hàng Mirelo Demo",
                              address: "12 Lý Tự Trọng, Quận 1" } }))
        }
        function cleanup() {
            if (homeDialogs.lastDialog)
                homeDialogs.lastDialog.close()
            if (host.lastDialog)
                host.lastDialog.close()
            more.close()
            tryCompare(more, "visible", false)
            root.width = 1280
            root.height = 800
        }

        function test_linesByOnlineOrderingAndAndroid_data() {
            return [
                { tag: "plain", online: false, android: false },
                { tag: "online ordering", online: true, android: false },
                { tag: "android", online: false, android: true },
                { tag: "both", online: true, android: true },
            ]
        }
        function test_linesByOnlineOrderingAndAndroid(data) {
            TestBackend.setEnableOrderOnline(data.online)
            UpdateBackend.android = data.android
            openMore()
            const expected = {
                typeOrderDivider: data.online, buttonTypeOrder: data.online,
                aboutDevice: data.android, deviceDivider: data.android,
                buttonUpdateApp: data.android
            }
            let lastY = -1
            for (const name of order) {
                const item = line(name)
                verify(item, name)
                const shown = expected[name] === undefined ? true : expected[name]
                compare(item.visible, shown, name)
                if (!shown)
                    continue
                verify(item.y > lastY, name + " follows the line above it")
                lastY = item.y
            }
            compare(findChild(line("aboutLine"), "lineSubtitle").text, "Phiên bản V1.2.0")
            if (data.android)
                verify(findChild(line("aboutDevice"), "lineSubtitle").text
                       .startsWith("Mã thiết bị: "))
        }

        function test_profile_data() {
            return [
                { tag: "full", login: { data: { name: "An", email: "an@x.vn" },
                                        restaurant: { id: 1, name: "Quán Mộc", address: "12 Lý" } },
                  name: "An", email: "an@x.vn", restaurant: "Quán Mộc", address: "12 Lý" },
                { tag: "fallbacks", login: { data: { id: 3 } },
                  name: "User", email: "Email", restaurant: "", address: "" },
            ]
        }
        function test_profile(data) {
            TestBackend.storeLogin(JSON.stringify(data.login))
            openMore()
            verify(line("profileLine").visible)
            compare(line("profileName").text, data.name)
            compare(line("profileEmail").text, data.email)
            compare(line("profileRestaurant").text, data.restaurant)
            compare(line("profileAddress").text, data.address)
        }

        function test_switchingTheOrderTypeClosesTheScreen() {
            host.snackBarDuration = 100
            TestBackend.setEnableOrderOnline(true)
            TestBackend.setTypeOrder(1)
            openMore()
            const typeLine = line("buttonTypeOrder")
            compare(typeLine.title, "Hình thức hoạt động: BÁN ONLINE")
            mouseClick(typeLine)
            tryVerify(() => homeDialogs.lastDialog !== null && homeDialogs.lastDialog.opened)
            compare(homeDialogs.lastDialog.showMessage, false)
            homeDialogs.lastDialog.close()
            tryCompare(host.snackBar, "opened", true)
            compare(host.snackBar.text, "Chuyển đổi thành công!")
            tryCompare(more, "visible", false)
        }

        function test_clearCacheAsksAndStaysOpen() {
            host.snackBarDuration = 100
            openMore()
            mouseClick(line("buttonClearCache"))
            tryVerify(() => host.lastDialog !== null && host.lastDialog.opened)
            compare(host.lastDialog.title, "Xoá bộ nhớ đệm")
            mouseClick(findChild(host.lastDialog.footer, "actionButton"))
            tryCompare(host.snackBar, "opened", true)
            compare(host.snackBar.text, "Xoá bộ nhớ đệm thành công!")
            verify(more.opened)
        }

        // A terminal (no device line, no update line): opened, its last line, the version,
        // is drawn whole without scrolling.
        function test_versionLineWholeWhenOpened_data() {
            return [{ tag: "1280x800", w: 1280, h: 800 }, { tag: "1024x768", w: 1024, h: 768 }]
        }
        function test_versionLineWholeWhenOpened(data) {
            root.width = data.w
            root.height = data.h
            TestBackend.setEnableOrderOnline(true)
            UpdateBackend.android = false
            tryCompare(root.Window.window, "width", data.w)
            tryCompare(root.Window.window, "height", data.h)
            tryCompare(T.Overlay.overlay, "height", data.h)
            openMore()
            const scroller = line("moreLines")
            compare(scroller.contentY, 0)
            waitForRendering(scroller)
            const about = line("aboutLine")
            verify(Layout.inside(about, scroller), Layout.describe(about))
            const version = findChild(about, "lineSubtitle")
            verify(version.visible && !version.truncated)
            verify(Layout.inside(version, scroller), Layout.describe(version))
            Layout.save(this, root, TestBackend.screenshotFolder(), "more_opened",
                        { tag: data.tag })
        }

        function test_sheetIsNinetyPercentHigh_data() {
            return [{ tag: "1280x800", w: 1280, h: 800 }, { tag: "1024x768", w: 1024, h: 768 }]
        }
        function test_sheetIsNinetyPercentHigh(data) {
            root.width = data.w
            root.height = data.h
            TestBackend.setEnableOrderOnline(true)
            UpdateBackend.android = true
            tryCompare(root.Window.window, "width", data.w)
            tryCompare(root.Window.window, "height", data.h)
            tryCompare(T.Overlay.overlay, "width", data.w)
            tryCompare(T.Overlay.overlay, "height", data.h)
            openMore()
            fuzzyCompare(more.height, data.h * 0.9, 1)
            compare(more.y + more.height, data.h)
            compare(more.width, data.w)

            // Scrolled to its end, the last line is drawn whole inside the sheet.
            const scroller = line("moreLines")
            scroller.contentY = Math.max(0, scroller.contentHeight - scroller.height)
            waitForRendering(scroller)
            for (const name of ["aboutLine", "buttonUpdateApp"]) {
                verify(Layout.inside(line(name), scroller), Layout.describe(line(name)))
                verify(!findChild(line(name), "lineSubtitle").truncated)
            }
            compare(Layout.smallTargets(more.contentItem), [])
            Layout.save(this, root, TestBackend.screenshotFolder(), "more_end",
                        { tag: data.tag })
        }
    }
}
