#include "login_repository.h"

#include <QtTest>

class TestRecord : public QObject {
    Q_OBJECT
private slots:
    void decodesAndEncodesInKeyOrder() {
        const auto json = rec::parse(QStringLiteral(
            R"({"token":"t","status":200,"restaurant":{"id":3,"name":"Quán","logo":null},"data":{"id":7}})"));
        const auto login = rec::fromJson<LoginRepository>(json);
        QCOMPARE(login.status, 200);
        QCOMPARE(login.restaurant->name, QStringLiteral("Quán"));
        QCOMPARE(login.waiter()->id, 7);
        QCOMPARE(QString::fromStdString(rec::encode(login).dump()),
                 QStringLiteral(R"({"status":200,"message":null,"data":{"id":7},"token":"t",)"
                                R"("restaurant":{"id":3,"name":"Quán","description":null,"address":null,)"
                                R"("table_status":null,"current_status":null,"image":null,"logo":null},)"
                                R"("waiter_id":null})"));
    }

    void rejectsWhatDoesNotFit_data() {
        QTest::addColumn<QString>("json");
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

    void textFormNamesEveryField() {
        RestaurantModel restaurant;
        restaurant.id = 1;
        restaurant.name = QStringLiteral("A");
        QCOMPARE(restaurant.toString(),
                 QStringLiteral("RestaurantModel(id: 1, name: A, description: null, address: null, "
                                "tableStatus: null, currentStatus: null, image: null, logo: null)"));
    }

    void realTakesIntegerAndKeepsDecimalPoint() {
        QCOMPARE(rec::decode<double>(rec::Json(15000), "x"), 15000.0);
        QCOMPARE(QString::fromStdString(rec::encode(150000.0).dump()), QStringLiteral("150000.0"));
    }
};

QTEST_GUILESS_MAIN(TestRecord)
#include "test_record.moc"
