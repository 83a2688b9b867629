import Zadirav

// Empties the collected dishes and the saved checkout choices, after a confirmation.
MoreLineWidget {
    objectName: "buttonClearCache"
    iconText: "🗑"
    iconColor: "#607d8b"
    title: "Xoá bộ nhớ đệm"
    onTapped: MoreNotifier.tapClearCache()
}
