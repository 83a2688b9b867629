import Zadirav

// Reloads the server's data: home state, menu and table orders.
MoreLineWidget {
    objectName: "buttonUpdateData"
    iconText: "☁"
    iconColor: CustomStyle.secondColor
    title: "Cập nhật dữ liệu"
    subtitle: "Các dữ liệu về thể loại, món ăn, đơn hàng,..."
    onTapped: MoreNotifier.tapUpdateData()
}
