pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zadirav

// The ready-made configurations, live from the cloud store, narrowed by the search.
Item {
    id: root

    property Config2Notifier notifier
    // Subscribed while this view exists.
    readonly property RestaurantConfigsStream configs: ConfigProviders.restaurantConfigs()

    Component.onDestruction: ConfigProviders.disposeRestaurantConfigs()

    RestaurantConfigListModel {
        id: listModel
        source: root.configs
        keyword: root.notifier ? root.notifier.keyword : ""
    }

    AppLoadingSimpleWidget {
        anchors.centerIn: parent
        visible: root.configs.loading
    }
    AppErrorSimpleWidget {
        objectName: "configsError"
        anchors.centerIn: parent
        visible: root.configs.hasError
        message: StringConfig.somethingWentWrong
        onRetry: root.configs.refresh()
    }
    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: StyleConfig.spacing
        visible: root.configs.hasData
        spacing: StyleConfig.spacing

        Label {
            text: "Chọn nhà hàng"
            font.pixelSize: StyleConfig.textSize
            font.weight: Font.Medium
        }
        TextFieldSimpleWidget {
            objectName: "searchField"
            Layout.fillWidth: true
            label: "Tìm kiếm nhà hàng"
            inputMethodHints: Qt.ImhNoAutoUppercase
            // The kept keyword, so the field shows what the list is narrowed by.
            Component.onCompleted: text = root.notifier ? root.notifier.keyword : ""
            onEdited: text => root.notifier.changeKeyword(text.trim())
        }
        EmptyWidget {
            objectName: "configsEmpty"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: listModel.count === 0
            text: "Không có nhà hàng nào"
        }
        ListView {
            objectName: "configsList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: listModel.count > 0
            clip: true
            spacing: 8
            model: listModel
            delegate: LineRestaurantConfigWidget {
                width: ListView.view.width
                onChosen: root.notifier.chooseConfig(listModel, index)
            }
        }
    }
}
