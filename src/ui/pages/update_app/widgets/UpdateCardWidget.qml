import QtQuick
import QtQuick.Layouts
import Zadirav

// A light-grey card of the update screen; its lines go inside.
Rectangle {
    default property alias lines: column.data

    color: "#eeeeee"
    radius: StyleConfig.radiusSmall
    implicitHeight: column.implicitHeight + 32

    ColumnLayout {
        id: column
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 12
    }
}
