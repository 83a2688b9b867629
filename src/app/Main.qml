import QtQuick
import QtQuick.Window
import Zadirav

// The application root: the theme and the home slot, which the login check switches
// between splash, login and home. Login and home load only when first shown. A plain window,
// so the first frame loads no controls; the controls' base font is the application font.
Window {
    id: root

    // Full screen with or without a window manager: a kiosk session has none to grant the
    // request, so the window also takes the screen's whole geometry, without a frame.
    flags: Qt.Window | Qt.FramelessWindowHint
    x: Screen.virtualX
    y: Screen.virtualY
    width: Screen.width
    height: Screen.height
    visible: true
    visibility: Window.FullScreen
    title: AppConfig.appName
    color: "white"
    palette.highlight: CustomStyle.mainColor
    palette.window: "white"

    Loader {
        id: homeSlot

        objectName: "homeSlot"
        anchors.fill: parent
        source: {
            switch (AppState.route) {
            case AppState.Splash:
                return Qt.resolvedUrl("FlashInitWidget.qml");
            case AppState.Login:
                return Qt.resolvedUrl("../ui/pages/login/LoginPageCheckUpdate.qml");
            case AppState.Home:
                return Qt.resolvedUrl("../ui/pages/home/HomePage.qml");
            case AppState.Problem:
            case AppState.Notice:
                return Qt.resolvedUrl("StartNoticePage.qml");
            default:
                return "";
            }
        }
    }

    // Every dialog, the processing layer and the snack bar are drawn here, above the pages.
    // Compiled and loaded while the splash is already on screen, so start-up draws just the
    // splash; nothing asks for a dialog while the splash is up.
    Loader {
        id: dialogHost

        objectName: "dialogHost"
        anchors.fill: parent
        z: 1
    }

    // The on-screen keyboard, loaded with the dialogs: no field takes the focus while the
    // splash is up.
    Loader {
        id: keyboard

        objectName: "keyboardSlot"
        asynchronous: true
    }

    Timer {
        id: loadDialogHost

        interval: 50
        onTriggered: {
            dialogHost.source = Qt.resolvedUrl("../ui/dialogs/DialogHost.qml")
            keyboard.source = Qt.resolvedUrl("../ui/keyboard/ScreenKeyboardPanel.qml")
        }
    }

    onFrameSwapped: {
        if (String(dialogHost.source) === "")
            loadDialogHost.start();
    }
}
