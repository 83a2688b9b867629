import QtQuick
import QtTest
import Zadirav

TestCase {
    name: "Smoke"
    function test_moduleLoads() {
        // The app's module: its singletons answer and its views build.
        compare(AppConfig.currencyFormat(150000), "150.000\u00a0₫")
        const view = createTemporaryQmlObject("import Zadirav; EmptyWidget {}", this)
        verify(view !== null)
    }
}
