/*
 * Checks that dish names come out right in the character set the server declares for its JSON.
 * Each row of the table pairs a Content-Type with a body in that encoding. The pair first goes
 * straight to answer_charset::utf8Body, then through a fake transport and ProductClient, where the
 * decoded name is compared. A last test expects a charset that cannot be read to end in an
 * AppException naming it. init() gives the REST client a new FakeTransport before each test, so a
 * test just fills in its answers.
 */
#include "configs/api_config.h"
#include "core/network/answer_charset.h"
#include "core/network/app_exception.h"
#include "core/network/product_client.h"
#include "core/network/rest_client.h"
#include "fake_transport.h"
#include "test_registry.h"
#include "test_setup.h"

#include <QStringEncoder>
#include <QtTest>

namespace test_menu_charset {

namespace {

const QString pho = QStringLiteral("Phở bò tái");
const QString coffee = QStringLiteral("Cà phê");

QByteArray dishAnswer(const QString& name) {
    return (QStringLiteral(R"({"data":{"status":200,"data":[{"id":1,"category_id":2,"name":")") +
            name + QStringLiteral(R"("}]}})"))
        .toUtf8();
}

// QStringEncoder writes no byte order mark by default, so bom is the one mark in the result. It
// has to agree with order, or a reader would swap the two bytes of each unit.
QByteArray utf16(const QString& text, QStringConverter::Encoding order, const QByteArray& bom) {
    QStringEncoder encode(order);
    return bom + QByteArray(encode(text));
}

} // namespace

class TestMenuCharset : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { prepareTestEnvironment(); }

    void init() {
        ApiConfig::changeApi(QStringLiteral("http://10.1.2.3/api"));
        transport = std::make_shared<FakeTransport>();
        restClient().setTransport(transport);
    }
    void cleanupTestCase() { restClient().setTransport(nullptr); }

    void dishNamesReadInTheDeclaredCharset_data() {
        QTest::addColumn<QByteArray>("contentType"); // empty: no such header
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("untouched"); // UTF-8 is read in place, not copied
        const QByteArray utf8 = dishAnswer(pho);
        QTest::newRow("utf-8 declared")
            << QByteArray("application/json; charset=utf-8") << utf8 << pho << true;
        QTest::newRow("none declared") << QByteArray("application/json") << utf8 << pho << true;
        QTest::newRow("no Content-Type") << QByteArray() << utf8 << pho << true;
        QTest::newRow("quoted, other case")
            << QByteArray(R"(application/json;Charset="UTF8")") << utf8 << pho << true;
        // dishAnswer() gives UTF-8, so each letter outside ASCII is swapped for its Latin-1 byte:
        // à goes from C3 A0 to E0, ê from C3 AA to EA. The rest is ASCII and has the same bytes in
        // both sets.
        QTest::newRow("ISO-8859-1")
            << QByteArray("application/json; charset=ISO-8859-1")
            << dishAnswer(coffee).replace("à", "\xE0").replace("ê", "\xEA") << coffee << false;
        // windows-1258 writes the tones as combining marks: ở is ơ and a hook, ò is o and a
        // grave; á has a letter of its own.
        QTest::newRow("windows-1258")
            << QByteArray("application/json; charset=windows-1258")
            << QByteArray(R"({"data":{"status":200,"data":[{"id":1,"category_id":2,"name":)"
                          "\"Ph\xF5\xD2 bo\xCC t\xE1i\"}]}}")
            << pho << false;
        QTest::newRow("utf-16, little-endian mark")
            << QByteArray("application/json; charset=utf-16")
            << utf16(QString::fromUtf8(utf8), QStringConverter::Utf16LE, "\xFF\xFE") << pho
            << false;
        QTest::newRow("utf-16, big-endian mark")
            << QByteArray("application/json; charset=UTF-16")
            << utf16(QString::fromUtf8(utf8), QStringConverter::Utf16BE, "\xFE\xFF") << pho
            << false;
    }
    void dishNamesReadInTheDeclaredCharset() {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, name);
        QFETCH(bool, untouched);
        HttpHeaders headers;
        if (!contentType.isEmpty())
            headers.append({"Content-Type", contentType});
        const HttpResponse answer{200, body, headers};
        // Equal addresses mean that no new buffer was made. constData() matters here: data() could
        // detach a shared QByteArray and change the address.
        QCOMPARE(answer_charset::utf8Body(answer).constData() == body.constData(), untouched);

        transport->answers = {FakeTransport::reply(200, body, headers)};
        const ProductRepository dishes = QCoro::waitFor(ProductClient().getProductByCategory());
        QCOMPARE(dishes.data.data->size(), std::size_t(1));
        // QString compares by UTF-16 unit, so the windows-1258 row passes only if the tones were
        // joined to their letters: ơ and the hook must arrive as the single ở.
        QCOMPARE(dishes.data.data->at(0).name, std::optional<QString>(name));
    }

    void unknownCharsetFailsNamingIt() {
        const HttpHeaders headers{{"Content-Type", "application/json; charset=x-made-up"}};
        transport->answers = {FakeTransport::reply(200, dishAnswer(pho), headers)};
        QString failure;
        // The coroutine uses the captures of a temporary lambda. That works because waitFor()
        // blocks within the same expression, which keeps the lambda alive until the coroutine
        // ends.
        QCoro::waitFor([&]() -> QCoro::Task<> {
            try {
                co_await ProductClient().getProductByCategory();
            } catch (const AppException& e) {
                failure = e.toString();
            }
        }());
        // Without an exception failure stays empty, so a call that succeeds fails here too.
        QCOMPARE(failure, QStringLiteral("Bảng mã không hỗ trợ: x-made-up"));
    }

private:
    std::shared_ptr<FakeTransport> transport;
};

ZADIRAV_TEST_GUILESS_MAIN(TestMenuCharset)

} // namespace test_menu_charset

#include "test_menu_charset.moc"
