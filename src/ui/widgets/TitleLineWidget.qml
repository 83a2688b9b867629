import QtQuick
import QtQuick.Controls.Basic
import Zadirav

// A section title: 16 sp, bold.
Label {
    font.pixelSize: StyleConfig.sp(16)
    font.weight: Font.Bold
}
