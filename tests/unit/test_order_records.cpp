/*
 * Checks how the order, table and history records are read from JSON and written back. Most cases
 * decode literal text or a fixture file through the rec helpers, then compare single fields or the
 * whole dumped text, so key order and written nulls count as much as values. A slot whose name
 * ends in _data fills a table of rows, and Qt Test runs the slot of the same name once per row,
 * with QFETCH picking up the columns by name. The cases share no state and do not depend on their
 * order.
 */
#include "base/models/order_time_model.h"
#include "base/models/product_selecting_model.h"
#include "core/network/repository/check_code_repository.h"
#include "core/network/repository/create_order_repository.h"
#include "core/network/repository/orders_repository.h"
#include "core/network/repository/process_order_repository.h"
#include "fixture.h"
#include "session/home_state.h"
#include "test_registry.h"

#include <QtTest>

namespace test_order_records {

class TestOrderRecords : public QObject {
    Q_OBJECT
private slots:
    void readsTheOrdersFixture() {
        const auto orders = rec::fromJson<OrdersRepository>(rec::parse(readFixture("orders.json")));
        QCOMPARE(orders.data.notUse.size(), std::size_t(2));
        // at() throws when the fixture holds fewer tables, so a shortened file fails here instead
        // of being read past its end. The member has a trailing underscore because using is a C++
        // keyword; the JSON key has none.
        QCOMPARE(orders.data.using_.at(2).name, QStringLiteral("B5"));
        QCOMPARE(orders.data.userUsing.at(0),
                 (OrderModel{41, QStringLiteral("B1,B2"), QStringLiteral("DH-041")}));
        QVERIFY(!orders.data.waiters);
        QVERIFY(orders.data.ipOrder.is_null());
    }

    void ordersDataWithoutWaitersWritesNull() {
        // The input leaves out waiters, ip_order and every table field but id. The output still
        // has those keys, as null, so encoding is not an exact mirror of the text that was read.
        const auto data = rec::fromJsonText<OrdersRepositoryData>(
            R"({"not_use":[],"using":[{"id":1}],"user_using":[]})");
        QCOMPARE(QString::fromStdString(rec::encode(data).dump()),
                 QStringLiteral(R"({"not_use":[],"using":[{"id":1,"name":null,"capacity":null,)"
                                R"("status":null,"restaurant_id":null}],"user_using":[],)"
                                R"("waiters":null,"ip_order":null})"));
    }

    void ordersDataNeedsItsLists_data() {
        QTest::addColumn<QString>("json");
        QTest::newRow("no not_use") << R"({"using":[],"user_using":[]})";
        QTest::newRow("no using") << R"({"not_use":[],"user_using":[]})";
        QTest::newRow("no user_using") << R"({"not_use":[],"using":[]})";
        // The fault sits inside a list element here and in the next row; it has to fail the whole
        // record, not just drop the element.
        QTest::newRow("order without misc")
            << R"({"not_use":[],"using":[],"user_using":[{"id":1,"name":"B1"}]})";
        QTest::newRow("table without id")
            << R"({"not_use":[{"name":"B1"}],"using":[],"user_using":[]})";
    }
    void ordersDataNeedsItsLists() {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(rec::DecodeError, rec::fromJsonText<OrdersRepositoryData>(json));
    }

    void answersOfOrderChanges() {
        const auto created = rec::fromJsonText<CreateOrderRepository>(
            R"({"status":200,"message":{"text":"ok"},"order_id":77})");
        QCOMPARE(created.orderId, 77);
        QCOMPARE(created.message["text"], "ok");
        // An answer without order_id still decodes; the missing number shows only in orderId
        // testing as false.
        QVERIFY(!rec::fromJsonText<CreateOrderRepository>(R"({"status":200})").orderId);
        QCOMPARE(
            rec::fromJsonText<ProcessOrderRepository>(R"({"status":1,"times_order":3})").timesOrder,
            3);
        QVERIFY(rec::fromJsonText<CheckCodeRepository>(R"({"data":{"checkCode":true}})")
                    .data.checkCode);
        // A string is not converted to a bool, not even "1".
        QVERIFY_THROWS_EXCEPTION(rec::DecodeError, rec::fromJsonText<CheckCodeRepository>(
                                                       R"({"data":{"checkCode":"1"}})"));
    }

    void historyTimeIsWrittenAsLocalIsoText_data() {
        QTest::addColumn<int>("millisecond");
        QTest::addColumn<int>("microsecond");
        QTest::addColumn<QString>("text");
        // The fraction has three digits when microsecond is 0 and six otherwise, padded with
        // zeros: 123 and 456 give .123456, while 0 and 7 give .000007.
        QTest::newRow("whole second") << 0 << 0 << "2024-05-01T12:30:45.000";
        QTest::newRow("milliseconds") << 123 << 0 << "2024-05-01T12:30:45.123";
        QTest::newRow("microseconds") << 123 << 456 << "2024-05-01T12:30:45.123456";
        QTest::newRow("microseconds only") << 0 << 7 << "2024-05-01T12:30:45.000007";
    }
    void historyTimeIsWrittenAsLocalIsoText() {
        QFETCH(int, millisecond);
        QFETCH(int, microsecond);
        QFETCH(QString, text);
        // QTime stops at milliseconds, so the last three digits travel separately in microsecond.
        const ProductOrderTimeModel entry{
            10, -2,
            LocalDateTime::fromLocal(QDateTime(QDate(2024, 5, 1), QTime(12, 30, 45, millisecond)),
                                     microsecond),
            QStringLiteral("khách đổi ý")};
        const auto json = rec::encode(entry);
        QCOMPARE(QString::fromStdString(json["time"].get<std::string>()), text);
        // Reading splits the fraction again: .123456 becomes 123 ms in dateTime and 456 in
        // microsecond.
        const auto back = rec::fromJson<ProductOrderTimeModel>(json);
        QCOMPARE(back, entry);
        QCOMPARE(back.numberOfProduct, -2);
        // The text carries no zone, so it has to be read as local time. QDateTime values with
        // different specs compare equal when they mean the same moment, hence the separate check.
        QCOMPARE(back.time.dateTime.timeSpec(), Qt::LocalTime);
        QCOMPARE(back.time.microsecond, microsecond);
    }

    void nowSurvivesTheRoundTrip() {
        // The clock gives an arbitrary fraction, so this fails if any digit that now() keeps is
        // lost in the text. The empty note must come back empty too.
        const ProductOrderTimeModel entry{1, 1, LocalDateTime::now(), std::nullopt};
        QCOMPARE(rec::fromJson<ProductOrderTimeModel>(rec::encode(entry)), entry);
    }

    void historyTimeReadsOtherIsoForms_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        QTest::addColumn<int>("microsecond");
        QTest::newRow("no fraction")
            << "2024-05-01T12:05:00" << QDateTime(QDate(2024, 5, 1), QTime(12, 5)) << 0;
        // The digits are a decimal fraction, not a count of milliseconds: .5 is 500 ms.
        QTest::newRow("short fraction")
            << "2024-05-01T12:05:00.5" << QDateTime(QDate(2024, 5, 1), QTime(12, 5, 0, 500)) << 0;
        // .000001 is below one millisecond, so dateTime has none and microsecond is 1.
        QTest::newRow("space separator")
            << "2024-05-01 12:05:00.000001" << QDateTime(QDate(2024, 5, 1), QTime(12, 5)) << 1;
        // The expected value is converted on the machine running the test, so the row holds in any
        // time zone.
        QTest::newRow("utc") << "2024-05-01T12:05:00Z"
                             << QDateTime(QDate(2024, 5, 1), QTime(12, 5), Qt::UTC).toLocalTime()
                             << 0;
    }
    void historyTimeReadsOtherIsoForms() {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        QFETCH(int, microsecond);
        const auto value = LocalDateTime::fromIsoString(text);
        // Guards the two dereferences below: a failing QVERIFY returns from the slot.
        QVERIFY(value);
        QCOMPARE(value->dateTime, expected);
        QCOMPARE(value->microsecond, microsecond);
    }

    void historyTimeRejectsNonsense_data() {
        QTest::addColumn<QString>("json");
        // The inner quotes belong to the value, because the column is parsed as JSON before it is
        // used.
        QTest::newRow("not a date") << R"("hôm qua")";
        QTest::newRow("impossible date") << R"("2024-02-30T10:00:00")";
        // Without quotes this parses as a JSON number, and only text is taken as a time.
        QTest::newRow("a number") << "1714550400";
        // Whatever the local zone, these fall outside the years a stored time can be written in.
        QTest::newRow("zone moves it before year 1") << R"("0001-01-01T00:00:00+23:59")";
        // 23:59 at -23:59 is 23:58 UTC on 1 January 10000, and even twelve hours west of UTC that
        // is still year 10000.
        QTest::newRow("zone moves it past year 9999") << R"("9999-12-31T23:59:00-23:59")";
    }
    void historyTimeRejectsNonsense() {
        QFETCH(QString, json);
        // Everything but the time is valid, so the exception can only come from the time.
        rec::Json entry{{"product_id", 1}, {"number_of_product", 1}, {"note", nullptr}};
        entry["time"] = rec::parse(json);
        QVERIFY_THROWS_EXCEPTION(rec::DecodeError, rec::fromJson<ProductOrderTimeModel>(entry));
    }

    void selectionOrderMatters() {
        ProductModel a;
        a.id = 1;
        ProductModel b;
        b.id = 2;
        // The same two products in another order make a different selection. The extra parentheses
        // keep the commas inside the braces from splitting the macro's arguments.
        QVERIFY((ProductSelectingModel{5, {a, b}}) != (ProductSelectingModel{5, {b, a}}));
        QVERIFY((ProductSelectingModel{5, {a, b}}) == (ProductSelectingModel{5, {a, b}}));
    }

    void initialHomeStateEncodes() {
        const HomeState state;
        QCOMPARE(QString::fromStdString(rec::encode(state).dump()),
                 QStringLiteral(R"({"order_select":null,"event":"normal"})"));
        // text() puts the type name in front, whereas encode() writes the bare name, so the two
        // forms cannot stand in for each other.
        QCOMPARE(rec::text(HomeEvent::cancelDishInOrder),
                 QStringLiteral("HomeEvent.cancelDishInOrder"));
        QCOMPARE(rec::encode(HomeEvent::printTicketAgain), "printTicketAgain");
    }
};

ZADIRAV_TEST_GUILESS_MAIN(TestOrderRecords)

} // namespace test_order_records

#include "test_order_records.moc"
