import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Zadirav
import ZadiravTest

Item {
    id: root
    width: 800
    height: 600

    DialogHost {
        id: host
        anchors.fill: parent
        z: 1
    }

    Component {
        id: imageComponent
        ImageWidget {
            width: 100
            height: 80
        }
    }
    Component {
        id: effectComponent
        ImageEffect {}
    }
    Component {
        id: errorComponent
        AppErrorWidget {
            anchors.fill: parent
        }
    }
    Component {
        id: fieldComponent
        TextFieldSimpleWidget {
            width: 300
        }
    }
    Component {
        id: mainButtonComponent
        Item {
            width: 400
            height: 100
            property alias button: button
            ButtonMainWidget {
                id: button
                text: "Gọi món"
            }
        }
    }
    Component {
        id: refreshComponent
        RefreshDataWidget {
            anchors.fill: parent
            flickable: list
            ListView {
                id: list
                anchors.fill: parent
                model: 3
                delegate: Rectangle {
                    required property int index
                    width: ListView.view.width
                    height: 60
                }
            }
        }
    }

    SignalSpy {
        id: spy
    }

    TestCase {
        name: "Widgets"
        when: windowShown

        function init() {
            // A dialog closed by the last test keeps taps off the screen for a moment.
            tryCompare(host.tapShield, "visible", false)
        }
        function cleanup() {
            if (host.lastDialog)
                host.lastDialog.close()
            tryCompare(host, "lastDialog", null)
            spy.clear()
            spy.target = null
        }

        function test_blankImageAddressShowsTheErrorImage_data() {
            return [
                { tag: "empty, placeholder", source: "", error: "", shown: "errorPlaceholder" },
                { tag: "blank, placeholder", source: "   ", error: "", shown: "errorPlaceholder" },
                { tag: "blank, caller's image", source: " ", error: "qrc:/assets/images/logo.png",
                  shown: "errorImage" },
                { tag: "unreadable, placeholder", source: "file:///nonexistent/dish.png", error: "",
                  shown: "errorPlaceholder" },
            ]
        }
        function test_blankImageAddressShowsTheErrorImage(data) {
            const image = createTemporaryObject(imageComponent, root,
                                                { source: data.source, errorSource: data.error })
            tryCompare(image, "failed", true)
            const errorView = findChild(image, "imageError")
            tryVerify(() => errorView.item !== null)
            compare(errorView.item.objectName, data.shown)
            if (data.error)
                compare(errorView.item.source.toString(), data.error)
        }

        function test_imageDecodesAtTheGivenSize() {
            const image = createTemporaryObject(imageComponent, root, {
                source: "qrc:/assets/images/logo.png", decodeWidth: 64, decodeHeight: 48
            })
            tryVerify(() => !image.failed && image.children[0].status === Image.Ready)
            compare(image.children[0].sourceSize, Qt.size(64, 48))
        }

        // Used from a file elsewhere, the effect still finds the shader compiled into the module.
        function test_imageEffectLoadsTheModuleShader() {
            const effect = createTemporaryObject(effectComponent, root)
            const shader = effect.fragmentShader.toString()
            compare(shader, "qrc:/Zadirav/ui/widgets/image_effect.frag.qsb")
            verify(TestBackend.resourceExists(effect.fragmentShader), "no shader at " + shader)
        }

        function test_logoutAsksBeforeConfirming_data() {
            return [
                { tag: "confirmed", button: "actionButton", signals: 1 },
                { tag: "cancelled", button: "cancelButton", signals: 0 },
            ]
        }
        function test_logoutAsksBeforeConfirming(data) {
            const view = createTemporaryObject(errorComponent, root, { showLogout: true })
            spy.signalName = "logoutConfirmed"
            spy.target = view
            const logout = findChild(view, "logoutButton")
            verify(logout.visible)
            mouseClick(logout)
            tryVerify(() => host.lastDialog !== null && host.lastDialog.opened)
            const dialog = host.lastDialog
            compare(dialog.title, "Đăng xuất")
            compare(dialog.body, "Xác nhận rằng bạn muốn đăng xuất?")
            mouseClick(findChild(dialog.footer, data.button))
            tryCompare(host, "lastDialog", null)
            wait(0)
            compare(spy.count, data.signals)
        }

        function test_errorViewRetriesAndHidesLogoutByDefault() {
            const view = createTemporaryObject(errorComponent, root)
            verify(!findChild(view, "logoutButton").visible)
            spy.signalName = "retry"
            spy.target = view
            mouseClick(findChild(view, "retryButton"))
            compare(spy.count, 1)
        }

        function test_textFieldValidatesAsTheUserTypes() {
            const field = createTemporaryObject(fieldComponent, root, {
                label: "Số điện thoại", hint: "09xx"
            })
            field.problem = Qt.binding(() => field.text.length < 3 ? "Dữ liệu chưa chính xác" : "")
            const input = field.children[1]
            compare(input.Accessible.name, "Số điện thoại")
            compare(field.errorText, "", "no error before the user types")
            input.forceActiveFocus()
            keyClick(Qt.Key_0)
            compare(field.errorText, "Dữ liệu chưa chính xác")
            verify(findChild(field, "errorLabel").visible)
            keyClick(Qt.Key_9)
            keyClick(Qt.Key_1)
            compare(field.errorText, "")
            compare(field.text, "091")
        }

        function test_textFieldWithoutLabelIsNamedByHint() {
            const field = createTemporaryObject(fieldComponent, root, { hint: "Nhập mã" })
            compare(field.children[1].Accessible.name, "Nhập mã")
            verify(field.validate(), "no problem given: always valid")
        }

        function test_mainButtonTakesItsShareOfTheWidth() {
            const holder = createTemporaryObject(mainButtonComponent, root)
            compare(holder.button.width, 400)
            holder.button.widthFactor = 0.5
            compare(holder.button.width, 200)
            verify(holder.button.height >= 48)
        }

        function test_pullingPastTheThresholdRefreshes_data() {
            return [
                { tag: "long pull", distance: 250, refreshes: 1 },
                { tag: "short pull", distance: 20, refreshes: 0 },
            ]
        }
        function test_pullingPastTheThresholdRefreshes(data) {
            const refresher = createTemporaryObject(refreshComponent, root)
            spy.signalName = "refresh"
            spy.target = refresher
            const list = refresher.flickable
            mousePress(list, 100, 50)
            for (let y = 50; y <= 50 + data.distance; y += 10)
                mouseMove(list, 100, y)
            mouseRelease(list, 100, 50 + data.distance)
            compare(spy.count, data.refreshes)
        }
    }
}
