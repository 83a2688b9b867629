import QtQuick
import Zadirav

// The loading view of lists and screens.
AppLoadingSimpleWidget {
    text: "Đang tải dữ liệu"
}
