import QtQuick
import QtTest
import Zadirav

TestCase {
    name: "Smoke"
    function test_moduleLoads() {
        verify(true)
    }
}
