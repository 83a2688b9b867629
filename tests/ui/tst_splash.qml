import QtQuick
import QtTest
import Zadirav

TestCase {
    id: testCase

    name: "Splash"
    when: windowShown
    width: 400
    height: 600

    Component {
        id: contentComponent

        FlashContentWidget {
            width: 400
            height: 600
        }
    }

    function test_logo_data() {
        return [
            { tag: "no address", image: "", fallback: true },
            { tag: "blank address", image: " ", fallback: true },
            { tag: "unreachable", image: "file:///nonexistent/logo.png", fallback: true },
            { tag: "loaded", image: "qrc:/assets/images/logo.png", fallback: false }
        ];
    }

    function test_logo(data) {
        const content = createTemporaryObject(contentComponent, testCase, { image: data.image, title: "SEN" });
        const network = findChild(content, "networkLogo");
        tryVerify(() => network.status !== Image.Loading);
        compare(content.showsFallback, data.fallback);
        compare(network.status === Image.Ready, !data.fallback);
        const circle = findChild(content, "logoCircle");
        compare(circle.width, 200);
        compare(circle.height, 200);
    }

    function test_texts() {
        const content = createTemporaryObject(contentComponent, testCase, { image: "", title: "NHÀ HÀNG SEN" });
        const title = findChild(content, "splashTitle");
        compare(title.text, "NHÀ HÀNG SEN");
        compare(title.color, CustomStyle.secondColor);
        const copyright = findChild(content, "copyright");
        compare(copyright.text, "© RADAVOZ.ERO");
        compare(copyright.font.weight, Font.Bold);
        verify(copyright.y + copyright.height < content.height);
        verify(copyright.y > title.y);
    }
}
