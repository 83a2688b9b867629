import QtQuick
import QtTest
import Zadirav

// The dish box's backdrop draws what the box's pieces drew (the box, the name's plate, the plus
// button's circle and glyph: Rectangles and a Text), pixel for pixel but for a level of rounding
// where two edges blend; it draws every change of its look at once, and a box keeps its image
// when another box that looked alike goes.
Item {
    id: root
    width: 500
    height: 240

    Rectangle {
        id: backdrop
        anchors.fill: parent
    }

    Component {
        id: backdropComponent
        DishBoxBackdrop {
            required property var look
            x: 10
            y: 10
            width: look.width
            height: look.height
            radius: 12
            color: look.color
            plateRect: look.plate
            plateColor: look.plateColor
            buttonShown: look.shown
            buttonRect: look.button
            buttonColor: look.buttonColor
            buttonDown: look.down
            buttonText: "+"
            buttonTextColor: "white"
            buttonFont.pixelSize: 26
        }
    }
    // The box as its pieces drew it before.
    Component {
        id: piecesComponent
        Item {
            required property var look
            x: 10
            y: 10
            width: look.width
            height: look.height
            Rectangle {
                anchors.fill: parent
                radius: 12
                color: look.color
            }
            MenuCornerRectangle {
                x: look.plate.x
                y: look.plate.y
                width: look.plate.width
                height: look.plate.height
                radius: 12
                roundTopRight: true
                color: look.plateColor
            }
            Rectangle {
                visible: look.shown
                x: look.button.x
                y: look.button.y
                width: look.button.width
                height: look.button.height
                radius: width / 2
                color: look.buttonColor
                opacity: look.down ? 0.8 : 1
            }
            Text {
                visible: look.shown
                x: look.button.x
                y: look.button.y
                width: look.button.width
                height: look.button.height
                text: "+"
                color: "white"
                font.pixelSize: 26
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }

    TestCase {
        name: "DishBoxBackdrop"
        when: windowShown

        // A box of the list at 1280x800 in the Mirelo style, its name on two lines.
        function mirelo(changes) {
            const look = { width: 462, height: 210, background: "white", color: "#fbf1db",
                           plate: Qt.rect(277.2, 0, 185, 58), plateColor: "#1a4d24",
                           shown: true, button: Qt.rect(411, 157, 45, 45), buttonColor: "#fcb040",
                           down: false }
            return Object.assign(look, changes || {})
        }
        // At 1024x768 in the Kaviro style, its name on one line: fractional edges.
        function kaviro(changes) {
            const look = { width: 366, height: 366 / 2.2, background: "#242424", color: "#373640",
                           plate: Qt.rect(219.6, 0, 146, 41), plateColor: "#1d1c24",
                           shown: true, button: Qt.rect(314.4, 113, 45, 45), buttonColor: "#f2c63e",
                           down: false }
            return Object.assign(look, changes || {})
        }

        function grabOf(component, look) {
            backdrop.color = look.background
            const item = createTemporaryObject(component, root, { look: look })
            waitForRendering(item)
            const image = grabImage(root)
            item.destroy()
            return image
        }

        // Pixels of the box's area that differ by more than a level of rounding.
        function differences(a, b, look) {
            const out = []
            for (let y = 9; y < look.height + 12; ++y) {
                for (let x = 9; x < look.width + 12; ++x) {
                    const p = a.pixel(x, y)
                    const q = b.pixel(x, y)
                    const far = Math.max(Math.abs(p.r - q.r), Math.abs(p.g - q.g), Math.abs(p.b - q.b))
                    if (far > 2.5 / 255)
                        out.push(x + "," + y + ": " + p + " against " + q)
                }
            }
            return out
        }

        function test_drawsWhatThePiecesDrew_data() {
            return [
                { tag: "1280x800, Mirelo", look: mirelo() },
                { tag: "plus pressed", look: mirelo({ down: true }) },
                { tag: "cart not read: no plus", look: mirelo({ shown: false }) },
                { tag: "1024x768, Kaviro, fractional edges", look: kaviro() },
                { tag: "1024x768, Kaviro, pressed", look: kaviro({ down: true }) }
            ]
        }
        function test_drawsWhatThePiecesDrew(data) {
            const drawn = grabOf(backdropComponent, data.look)
            const pieces = grabOf(piecesComponent, data.look)
            const wrong = differences(drawn, pieces, data.look)
            compare(wrong.length, 0, wrong.slice(0, 5).join("; "))
        }

        // What a terminal changes on a box shown: the style, the plus pressed and let go, the
        // cart read again, another name's plate, another size. Each shows in the next frame.
        function test_changesAreDrawnAtOnce() {
            const look = mirelo()
            backdrop.color = look.background
            const box = createTemporaryObject(backdropComponent, root, { look: look })
            waitForRendering(box)
            const pixel = (x, y) => grabImage(root).pixel(box.x + x, box.y + y)
            const inBox = [100, 100]
            const inButton = [look.button.x + 8, look.button.y + 22]
            const belowPlate = [look.plate.x + 90, look.plate.height + 4]
            verify(Qt.colorEqual(pixel(...inButton), look.buttonColor))

            box.color = "#373640"
            tryVerify(() => Qt.colorEqual(pixel(...inBox), "#373640"))
            box.buttonDown = true
            tryVerify(() => !Qt.colorEqual(pixel(...inButton), look.buttonColor))
            box.buttonDown = false
            tryVerify(() => Qt.colorEqual(pixel(...inButton), look.buttonColor))
            box.buttonShown = false
            tryVerify(() => Qt.colorEqual(pixel(...inButton), "#373640"))
            box.plateRect = Qt.rect(look.plate.x, 0, look.plate.width, look.plate.height + 10)
            tryVerify(() => Qt.colorEqual(pixel(...belowPlate), look.plateColor))
            box.width = 400
            tryVerify(() => Qt.colorEqual(pixel(398, 100), "#373640"))
            verify(Qt.colorEqual(pixel(420, 100), look.background))
        }

        // Boxes that look alike share one image; the one left keeps drawing it.
        function test_boxOutlivesItsTwin() {
            const look = mirelo()
            backdrop.color = look.background
            const first = createTemporaryObject(backdropComponent, root, { look: look })
            const second = createTemporaryObject(backdropComponent, root, { look: look })
            waitForRendering(second)
            first.destroy()
            second.y = 20
            waitForRendering(second)
            const image = grabImage(root)
            verify(Qt.colorEqual(image.pixel(10 + 100, 20 + 100), look.color))
            verify(Qt.colorEqual(image.pixel(10 + look.plate.x + 90, 20 + 10), look.plateColor))
            verify(Qt.colorEqual(image.pixel(10 + look.button.x + 8, 20 + look.button.y + 22),
                                 look.buttonColor))
            // Where the first box was and the second is not.
            verify(Qt.colorEqual(image.pixel(100, 15), look.background))
        }
    }
}
