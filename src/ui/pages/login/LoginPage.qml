import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// The waiter login. The fields start empty on every new screen; the state holder follows.
Page {
    id: page

    // The access code was right: the setup screen is to be shown on top.
    signal openConfig()

    // The setup screen has closed.
    function configClosed() {
        screen.configClosed()
    }

    background: Rectangle {
        color: "white"
    }

    LoginViewModel {
        id: screen
        onOpenConfigRequested: page.openConfig()
    }

    // Remote configurations are taken once the screen has been shown.
    Timer {
        running: true
        interval: 0
        onTriggered: screen.listenRemoteConfig()
    }

    header: ToolBar {
        background: Item {}

        RowLayout {
            anchors.fill: parent
            spacing: 8

            IconButtonWidget {
                objectName: "deviceButton"
                text: "🖥"
                font.pixelSize: 28
                name: StringConfig.deviceInfo
                onClicked: screen.tapDevice()
            }
            DeviceInfoWidget {
                Layout.fillWidth: true
                device: screen.device
            }
            IconButtonWidget {
                objectName: "configButton"
                text: "⚙"
                font.pixelSize: 36
                name: StringConfig.setup
                onClicked: screen.tapConfig()
            }
        }
    }

    Flickable {
        id: body

        objectName: "loginBody"
        anchors.fill: parent
        // Above the on-screen keyboard while it is up, the field and the login button in view.
        anchors.bottomMargin: Math.max(bottom.height, ScreenKeyboard.height)
        contentWidth: width
        contentHeight: Math.max(height, form.implicitHeight + 2 * StyleConfig.spacing)
        clip: true

        ColumnLayout {
            id: form

            // What the logo may take: the room the name and the fields leave, less while the
            // keyboard is up. Under a finger's size it gives way, and the form scrolls if need be.
            readonly property real logoRoom: Math.min(160, body.height - fields.implicitHeight
                                                           - appName.implicitHeight - 4 * spacing)

            objectName: "loginForm"
            anchors.centerIn: parent
            width: body.width - 2 * StyleConfig.sp(50)
            spacing: StyleConfig.spacing

            Rectangle {
                id: logoCircle

                objectName: "loginLogo"
                visible: form.logoRoom >= StyleConfig.touchSize
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: form.logoRoom
                implicitHeight: form.logoRoom
                radius: width / 2
                color: CustomStyle.mainColor

                Image {
                    id: logo
                    anchors.centerIn: parent
                    width: parent.width * 3 / 4
                    height: width
                    source: "qrc:/assets/images/logo_2.png"
                    sourceSize.width: 120
                    fillMode: Image.PreserveAspectFit
                    layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
                    layer.effect: ImageEffect {
                        tint: CustomStyle.secondColor
                    }
                }
            }
            Label {
                id: appName

                Layout.alignment: Qt.AlignHCenter
                text: AppConfig.appName
                font.pixelSize: StyleConfig.sp(22)
                font.weight: Font.DemiBold
                color: CustomStyle.mainColor
            }
            ColumnLayout {
                id: fields

                Layout.fillWidth: true
                spacing: StyleConfig.spacing

                LoginTextField {
                    id: emailField

                    objectName: "emailField"
                    Layout.fillWidth: true
                    label: StringConfig.emailOrUsername
                    iconText: "✉"
                    errorText: LoginNotifier.errorEmail
                    // A user name or an address: no capital by itself, no Telex.
                    inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText | Qt.ImhLatinOnly
                    enterKeyType: Qt.EnterKeyNext
                    onEdited: text => LoginNotifier.changeEmail(text)
                    onAccepted: passwordField.field.forceActiveFocus()
                }
                LoginTextField {
                    id: passwordField

                    objectName: "passwordField"
                    Layout.fillWidth: true
                    label: StringConfig.password
                    iconText: "🔒"
                    errorText: LoginNotifier.errorPassword
                    echoMode: LoginNotifier.hiddenPassword ? TextInput.Password : TextInput.Normal
                    // Also while shown: no preview bubble, no capital by itself, no Telex.
                    inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                                      | Qt.ImhLatinOnly
                    enterKeyType: Qt.EnterKeyDone
                    onEdited: text => LoginNotifier.changePassword(text)
                    onAccepted: screen.pressLogin()
                    trailing: IconButtonWidget {
                        objectName: "eyeButton"
                        // An open eye while hidden, a crossed eye while shown.
                        text: LoginNotifier.hiddenPassword ? "👁" : "⊘"
                        font.pixelSize: 22
                        glyphColor: "black"
                        name: LoginNotifier.hiddenPassword ? "Hiện mật khẩu" : "Ẩn mật khẩu"
                        onClicked: LoginNotifier.changeHiddenPassword()
                    }
                }
                // A button, so screen readers offer it as something to press.
                AbstractButton {
                    id: forgotPassword
                    objectName: "forgotPassword"
                    Layout.alignment: Qt.AlignRight
                    implicitWidth: implicitContentWidth
                    implicitHeight: StyleConfig.touchSize
                    text: StringConfig.forgotPassword
                    Accessible.name: text
                    contentItem: Label {
                        text: forgotPassword.text
                        color: "#607D8B"
                        font.pixelSize: StyleConfig.textSize
                        verticalAlignment: Text.AlignVCenter
                    }
                    onClicked: Dialogs.showMessage(StringConfig.contactSupport, StringConfig.forgotPassword)
                }
                ButtonLoginWidget {
                    id: loginButton
                    objectName: "loginButton"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: form.width / 2
                    Layout.topMargin: StyleConfig.spacing
                    onClicked: screen.pressLogin()
                }
            }
        }
        KeyboardReveal {
            flickable: body
            alsoShow: loginButton
        }
    }

    BottomLoginWidget {
        id: bottom

        objectName: "loginBottom"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.leftMargin: StyleConfig.spacing
        releaseText: screen.releaseText
        configLine: screen.configLine
    }
}
