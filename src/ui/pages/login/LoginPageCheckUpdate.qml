pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Zadirav

// What the root shows without a stored login: the login screen, with the device setup
// pushed on top of it, and the update prompt.
StackView {
    id: stack

    initialItem: LoginPage {
        id: loginPage
        onOpenConfig: stack.push(configComponent)
    }

    UpdateAppHost {}

    Component {
        id: configComponent
        ConfigPage {
            onDone: {
                stack.pop()
                loginPage.configClosed()
            }
        }
    }
}
