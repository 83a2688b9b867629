import Zadirav

// The device's number in the registry and its Wi-Fi network.
MoreLineWidget {
    objectName: "aboutDevice"
    iconText: "☎"
    title: "Thông tin thiết bị"
    subtitle: MoreNotifier.deviceText
    tappable: false
}
