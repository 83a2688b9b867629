import Zadirav

// Empties the collected dishes and the saved checkout choices, after a confirmation.
MoreLineWidget {
    objectName: "buttonClearCache"
    iconText: "🗑"
    iconColor: "#607d8b"
    title: StringConfig.clearCache
    onTapped: MoreNotifier.tapClearCache()
}
