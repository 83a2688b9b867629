import Zadirav

// The app's version.
MoreLineWidget {
    objectName: "aboutLine"
    iconText: "ℹ"
    title: "Thông tin ứng dụng"
    subtitle: MoreNotifier.versionText
    tappable: false
}
