import QtQuick
import QtQuick.Layouts
import Zadirav

// The loading skeleton of the whole menu screen under one shimmer.
Item {
    id: root

    RowLayout {
        anchors.fill: parent
        spacing: 0
        CategoryLoadingWidget {
            Layout.fillHeight: true
            Layout.preferredWidth: root.width / 4
        }
        ListProductMenuLoadingWidget {
            Layout.fillHeight: true
            Layout.fillWidth: true
        }
    }
    ShimmerBoxWidget {
        anchors.fill: parent
        opacity: 0.5
    }
}
