import QtQuick
import QtTest
import Zadirav

// Plates with some corners rounded: each rounded corner shows what is behind it, each square
// one is filled to its very pixel, and the middle of every edge is filled.
Item {
    id: root
    width: 300
    height: 200

    Rectangle {
        anchors.fill: parent
        color: "black"
    }
    Component {
        id: plateComponent
        MenuCornerRectangle {
            x: 20
            y: 20
            width: 160
            height: 60
            radius: 20
            color: "white"
        }
    }

    TestCase {
        name: "MenuCornerRectangle"
        when: windowShown

        function test_corners_data() {
            return [
                { tag: "none", corners: [false, false, false, false] },
                { tag: "top right (dish name)", corners: [false, true, false, false] },
                { tag: "top right and bottom left (section title)", corners: [false, true, true, false] },
                { tag: "top left and bottom right", corners: [true, false, false, true] },
                { tag: "both top", corners: [true, true, false, false] },
                { tag: "both left", corners: [true, false, true, false] },
                { tag: "three", corners: [true, true, true, false] },
                { tag: "all", corners: [true, true, true, true] }
            ]
        }
        function test_corners(data) {
            const plate = createTemporaryObject(plateComponent, root, {
                roundTopLeft: data.corners[0], roundTopRight: data.corners[1],
                roundBottomLeft: data.corners[2], roundBottomRight: data.corners[3]
            })
            waitForRendering(plate)
            const image = grabImage(root)
            const white = p => Qt.colorEqual(image.pixel(p[0], p[1]), "white")
            const corners = [[20, 20], [179, 20], [20, 79], [179, 79]]
            for (let i = 0; i < 4; ++i)
                compare(white(corners[i]), !data.corners[i], "corner " + i)
            for (const edge of [[100, 20], [100, 79], [20, 50], [179, 50], [100, 50]])
                verify(white(edge), "edge " + edge)
            // Nothing drawn outside the plate.
            for (const outside of [[19, 50], [180, 50], [100, 19], [100, 80]])
                verify(!white(outside), "outside " + outside)
        }
    }
}
