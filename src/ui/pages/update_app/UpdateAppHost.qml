import QtQuick
import Zadirav

// Placed on the login and home screens: offers the update when a new release is published,
// and opens the update screen when asked (the prompt, the More screen's line).
Item {
    id: host

    // The update screen while it is open.
    property var page: null

    function openPage() {
        if (page)
            return
        page = pageComponent.createObject(host)
        page.closed.connect(() => {
            page.destroy()
            page = null
        })
        page.open()
    }

    Component.onCompleted: UpdateAppCheck.checkUpdateApp(host)

    Connections {
        target: UpdateAppCheck
        function onOpenRequested() {
            host.openPage()
        }
    }

    Component {
        id: pageComponent
        UpdateAppPage {}
    }
}
