import Zadirav

// Signs the waiter out, after a confirmation.
MoreLineWidget {
    objectName: "buttonLogout"
    iconText: "⎋"
    iconColor: "#b71c1c"
    title: StringConfig.logout
    onTapped: MoreNotifier.tapLogout()
}
