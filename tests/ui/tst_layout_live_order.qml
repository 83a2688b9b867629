import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic
import QtTest
import Zadirav
import ZadiravTest
import "layout.js" as Layout

// A terminal cut off from the server, as drawn: the footer's band above the order and cart
// pieces, and the cart's ordered tab keeping its last lines, marked as not current.
Item {
    id: root
    width: 1280
    height: 800

    DialogHost {
        anchors.fill: parent
    }
    MenuFooterWidget {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: implicitHeight
    }
    CartPage {
        id: cart
    }

    TestCase {
        name: "LiveOrderLayout"
        when: windowShown

        readonly property string billPath: "/v1/orders-for-table"

        function find(name) {
            return findChild(cart.contentItem, name)
        }
        function billLine(id, name, quantity) {
            return { id: id, quantity: quantity, unit_price: "30000", name: name, unit: "Ly", tax: 0,
                     total_ordered: 30000 * quantity, quantity_cancel: 0 }
        }
        function showOn(data) {
            root.width = data.width
            root.height = data.height
            tryCompare(root.Window.window, "width", data.width)
            // Popups take the overlay's size, which follows the window a little later.
            tryCompare(T.Overlay.overlay, "width", data.width)
            tryCompare(T.Overlay.overlay, "height", data.height)
            tryCompare(root.Window.window, "height", data.height)
            CustomStyle.updateStyle(data.style)
        }

        function init_data() {
            return Layout.screens()
        }
        function init() {
            TestBackend.reset()
            TestBackend.answer(billPath, 200, JSON.stringify({ status: 200, data: [
                { id: 41, order_item: [billLine(5, "Cà phê sữa đá Sài Gòn", 2), billLine(6, "Trà đào cam sả", 1)] }
            ] }))
            TestBackend.selectOrder(41, "A3")
            tryVerify(() => HomeProviders.productCheckout.hasData)
            // The next reading fails: the lines read before stand in.
            TestBackend.answer(billPath, 500, "{}")
            HomeProviders.productCheckout.refresh()
            tryVerify(() => !BillLinesFreshness.current)
            TestBackend.setServerReachable(false)
        }
        function cleanup() {
            cart.close()
            tryCompare(cart, "visible", false)
            TestBackend.setServerReachable(true)
            CustomStyle.updateStyle(1)
        }

        function test_footerShowsTheServerIsAway(data) {
            showOn(data)
            const band = findChild(footer, "serverOffline")
            const text = findChild(footer, "serverOfflineText")
            verify(band.visible)
            verify(text.text.startsWith("⚠ Mất kết nối máy chủ"), text.text)
            verify(!text.truncated, text.text)
            compare(Layout.rect(footer).bottom, data.height)
            // The band sits above the pieces, which keep their full height and stay readable.
            for (const name of ["waiterPiece", "orderPiece", "cartPiece"]) {
                const piece = findChild(footer, name)
                verify(piece.visible, name)
                verify(piece.height >= 48, name)
                verify(Layout.inside(piece, footer), Layout.describe(piece))
                verify(!Layout.overlap(piece, band), name + " under the band")
            }
            compare(findChild(footer, "amountLabel").text, "90.000\u00a0₫")
            waitForRendering(footer)
            Layout.save(this, root, TestBackend.screenshotFolder(), "footer_offline", data)

            // The server answers again: the band goes and the footer takes back its own height.
            TestBackend.setServerReachable(true)
            verify(!band.visible)
            compare(footer.height, 80)
        }

        function test_orderedTabKeepsLastLinesNotCurrent(data) {
            showOn(data)
            cart.open()
            tryVerify(() => find("cartBody") && find("cartBody").visible)
            mouseClick(find("orderedTab"))
            tryVerify(() => find("orderedList").count === 2)
            compare(find("orderedTab").text, "Món đã gọi (2)")
            compare(findChild(find("orderedTotal"), "amount").text, "90.000\u00a0₫")
            const mark = find("orderedNotCurrent")
            verify(mark.visible)
            const label = find("orderedNotCurrentText")
            verify(/^⚠ Không cập nhật được · số liệu lúc \d\d:\d\d:\d\d$/.test(label.text), label.text)
            verify(!label.truncated, label.text)
            const list = find("orderedList")
            verify(Layout.rect(list).y >= Layout.rect(mark).bottom, Layout.describe(list))
            verify(Layout.inside(mark, find("collectionColumn")), Layout.describe(mark))
            verify(!find("orderedError").visible)
            waitForRendering(cart.contentItem)
            Layout.save(this, root, TestBackend.screenshotFolder(), "cart_ordered_not_current", data)

            // A reading that succeeds takes the mark away.
            TestBackend.answer(billPath, 200, JSON.stringify({ status: 200, data: [
                { id: 41, order_item: [billLine(5, "Cà phê sữa đá Sài Gòn", 3)] }
            ] }))
            HomeProviders.productCheckout.refresh()
            tryVerify(() => find("orderedList").count === 1)
            verify(!mark.visible)
        }
    }
}
