import QtQuick
import Zadirav

// The loading view of lists and screens.
AppLoadingSimpleWidget {
    text: StringConfig.loading
}
