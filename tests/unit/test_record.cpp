/*
 * Checks how JSON text becomes typed records and back: rec::parse turns text into a JSON value,
 * rec::fromJson fills a record from it, rec::fromJsonText goes from text to record in one call,
 * and rec::encode goes the other way. The tests fix the key order and the nulls of encoded
 * records, and require that input which is malformed, nested too deeply, out of range or of the
 * wrong type ends in rec::DecodeError. A slot with a _data partner runs once for each row of it,
 * and no state is shared between tests.
 */
#include "core/network/repository/login_repository.h"
#include "test_registry.h"

#include <QtTest>

namespace test_record {

class TestRecord : public QObject {
    Q_OBJECT
private slots:
    void decodesAndEncodesInKeyOrder() {
        // The keys stand in another order than the encoded form below: token comes first here but
        // after data there, so the output order can't come from the input.
        const auto json = rec::parse(QStringLiteral(
            R"({"token":"t","status":200,"restaurant":{"id":3,"name":"Quán","logo":null},"data":{"id":7}})"));
        const auto login = rec::fromJson<LoginRepository>(json);
        QCOMPARE(login.status, 200);
        QCOMPARE(login.restaurant->name, QStringLiteral("Quán"));
        // The waiter is found through "data", as the input has no waiter_id; encoding therefore
        // still writes waiter_id as null.
        QCOMPARE(login.waiter()->id, 7);
        QCOMPARE(QString::fromStdString(rec::encode(login).dump()),
                 QStringLiteral(
                     R"({"status":200,"message":null,"data":{"id":7},"token":"t",)"
                     R"("restaurant":{"id":3,"name":"Quán","description":null,"address":null,)"
                     R"("table_status":null,"current_status":null,"image":null,"logo":null},)"
                     R"("waiter_id":null})"));
    }

    void rejectsWhatDoesNotFit_data() {
        QTest::addColumn<QString>("json");
        // RestaurantModel needs an id, while a missing name or a null one would be a separate
        // matter: each row breaks one rule.
        QTest::newRow("required key missing") << R"({"name":"x"})";
        QTest::newRow("int given as real") << R"({"id":1.5})";
        QTest::newRow("int given as text") << R"({"id":"1"})";
        QTest::newRow("optional of wrong type") << R"({"id":1,"name":5})";
        QTest::newRow("not an object") << R"([1])";
        QTest::newRow("not JSON") << R"({"id":)";
    }
    void rejectsWhatDoesNotFit() {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(rec::DecodeError, rec::fromJsonText<RestaurantModel>(json));
    }

    void hostileJsonIsADecodeFailure_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("200 KB of nested arrays")
            << QByteArray(100000, '[') + QByteArray(100000, ']');
        QTest::newRow("nested objects")
            << QByteArray("{\"a\":").repeated(300) + "1" + QByteArray(300, '}');
        QTest::newRow("one level too deep") << QByteArray(rec::maxNestingDepth + 1, '[') +
                                                   QByteArray(rec::maxNestingDepth + 1, ']');
        QTest::newRow("number out of range") << QByteArray(R"({"id":1e400})");
        QTest::newRow("negative number out of range") << QByteArray("[-1e400]");
        // 0xE9 opens a three-byte UTF-8 sequence, but the next byte is the closing quote and not a
        // continuation byte.
        QTest::newRow("invalid UTF-8") << QByteArray("[\"caf\xe9\"]");
        QTest::newRow("empty") << QByteArray();
    }
    void hostileJsonIsADecodeFailure() {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(rec::DecodeError, rec::parse(json));
        // tryParse reports the same failures through its result, so callers who test it need no
        // catch.
        QVERIFY(!rec::tryParse(json));
    }

    void nestingUpToTheLimitParses() {
        const int depth = rec::maxNestingDepth;
        QVERIFY(rec::parse(QByteArray(depth, '[') + QByteArray(depth, ']')).is_array());
        // Brackets inside texts are not nesting.
        const QByteArray text = "[\"" + QByteArray(1000, '[') + "\\\"{\"]";
        // The text holds 1000 brackets, the escaped quote, which decodes to one character, and one
        // brace: 1002.
        QCOMPARE(rec::parse(text)[0].get<std::string>().size(), size_t(1002));
    }

    void integerOutOfTheFieldsRangeIsRefused_data() {
        QTest::addColumn<QString>("id");
        QTest::newRow("2^64-1") << "18446744073709551615";
        // One past the signed 64-bit maximum. A plain narrowing to int would keep the low 32 bits
        // and turn this into a valid-looking 0, as 2^64-1 would become -1.
        QTest::newRow("2^63") << "9223372036854775808";
        QTest::newRow("2^31") << "2147483648";
        QTest::newRow("-2^31-1") << "-2147483649";
        QTest::newRow("-2^63") << "-9223372036854775808";
    }
    void integerOutOfTheFieldsRangeIsRefused() {
        QFETCH(QString, id);
        QVERIFY_THROWS_EXCEPTION(rec::DecodeError, rec::fromJsonText<RestaurantModel>(
                                                       QStringLiteral(R"({"id":%1})").arg(id)));
        // The edges themselves still fit.
        QCOMPARE(rec::fromJsonText<RestaurantModel>(QStringLiteral(R"({"id":-2147483648})")).id,
                 std::numeric_limits<int>::min());
    }

    void textFormNamesEveryField() {
        RestaurantModel restaurant;
        restaurant.id = 1;
        restaurant.name = QStringLiteral("A");
        QCOMPARE(
            restaurant.toString(),
            QStringLiteral("RestaurantModel(id: 1, name: A, description: null, address: null, "
                           "tableStatus: null, currentStatus: null, image: null, logo: null)"));
    }

    void realTakesIntegerAndKeepsDecimalPoint() {
        QCOMPARE(rec::decode<double>(rec::Json(15000), "x"), 15000.0);
        // The ".0" must stay, so that a whole amount held as a real is still written as a real.
        QCOMPARE(QString::fromStdString(rec::encode(150000.0).dump()), QStringLiteral("150000.0"));
    }
};

ZADIRAV_TEST_GUILESS_MAIN(TestRecord)

} // namespace test_record

#include "test_record.moc"
