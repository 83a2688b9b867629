import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Zadirav
import ZadiravTest

Item {
    id: root
    width: 1024
    height: 700

    Component {
        id: pageComponent
        LoginPage {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "LoginPage"
        when: windowShown

        function createPage() {
            const page = createTemporaryObject(pageComponent, root)
            verify(page)
            return page
        }

        function test_fieldsAreNamedForAccessibility() {
            const page = createPage()
            compare(TestBackend.spokenName(findChild(page, "emailField").field), "Email hoặc tên người dùng")
            compare(TestBackend.spokenName(findChild(page, "passwordField").field), "Mật khẩu")
            compare(findChild(page, "deviceButton").Accessible.name, "Thông tin thiết bị")
            compare(findChild(page, "configButton").Accessible.name, "Thiết lập")
            compare(findChild(page, "forgotPassword").Accessible.name, "Quên mật khẩu?")
            compare(findChild(page, "releaseLabel").text, "Release v1.2.0")
            compare(findChild(page, "configLabel").text, "...")
        }

        function test_eyeButtonShowsAndHidesThePassword() {
            const page = createPage()
            const password = findChild(page, "passwordField").field
            const eye = findChild(page, "eyeButton")
            compare(password.echoMode, TextInput.Password)
            compare(eye.Accessible.name, "Hiện mật khẩu")
            mouseClick(eye)
            compare(password.echoMode, TextInput.Normal)
            compare(eye.Accessible.name, "Ẩn mật khẩu")
            mouseClick(eye)
            compare(password.echoMode, TextInput.Password)
            compare(eye.Accessible.name, "Hiện mật khẩu")
        }

        function test_typingFeedsTheStateHolderTrimmed() {
            const page = createPage()
            const email = findChild(page, "emailField")
            email.field.forceActiveFocus()
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_Space)
            compare(email.text, " a ")
            compare(LoginNotifier.email, "a")
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_Backspace)
            compare(LoginNotifier.email, "")
            compare(findChild(email, "errorLabel").text, "Không được bỏ trống")
        }

        function test_newScreenStartsEmpty() {
            LoginNotifier.changeEmail("waiter1")
            const page = createPage()
            compare(findChild(page, "emailField").text, "")
            compare(LoginNotifier.email, "")
        }
    }
}
