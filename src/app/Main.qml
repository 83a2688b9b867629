import QtQuick
import QtQuick.Window
import Zadirav

Window {
    visible: true
    visibility: Window.FullScreen
    color: "white"
}
