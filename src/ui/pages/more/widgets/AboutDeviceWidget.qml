import Zadirav

// The device's number in the registry and its Wi-Fi network.
MoreLineWidget {
    objectName: "aboutDevice"
    iconText: "☎"
    title: StringConfig.deviceInfo
    subtitle: MoreNotifier.deviceText
    tappable: false
}
