import Zadirav

// Opens the update screen.
MoreLineWidget {
    objectName: "buttonUpdateApp"
    iconText: "⤓"
    iconColor: CustomStyle.mainColor
    title: "Kiểm tra cập nhật"
    onTapped: UpdateAppCheck.openUpdateApp()
}
