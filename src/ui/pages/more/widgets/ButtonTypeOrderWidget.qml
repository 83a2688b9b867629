import Zadirav

// Switches between selling at the restaurant and online.
MoreLineWidget {
    objectName: "buttonTypeOrder"
    iconText: "🛍"
    iconColor: CustomStyle.mainColor
    title: "Hình thức hoạt động: " + OrderTypeViewModel.typeOrderName.toUpperCase()
    subtitle: "Nhấn để chuyển đổi hình thức hoạt động"
}
