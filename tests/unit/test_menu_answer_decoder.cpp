/*
 * Checks that the fast menu decoders give the same result as the general record decoder on the
 * same bytes. The helpers at the top wrap a fragment of JSON into a complete answer, and a table
 * lists bodies together with whether the general decoder (`valid`) and the simdjson reader
 * (`quick`) should take them. compareWithRecordDecoder() runs the general decoder as the
 * reference, then the quick reader alone, then the public decode function. A body that the quick
 * reader refuses must still be decoded if the reference takes it, and must otherwise fail with the
 * reference's text.
 */
#include "core/network/menu_answer_decoder.h"
#include "fixture.h"
#include "test_registry.h"

#include <QtTest>

namespace test_menu_answer_decoder {

namespace {

// A dish list answer with one dish made of the minimal dish and `more`.
QByteArray dish(const QByteArray& more) {
    // The comma is added just when there is something to follow it. With "unit":"t" as `more` the
    // dish becomes {"id":1,"category_id":2,"unit":"t"}; with nothing it stays a valid minimal
    // dish.
    return R"({"data":{"status":200,"data":[{"id":1,"category_id":2)" +
           (more.isEmpty() ? QByteArray() : "," + more) + "}]}}";
}

// `entry` goes in unchanged, so it may hold several categories separated by commas, or a malformed
// one.
QByteArray category(const QByteArray& entry) {
    return R"({"data":{"status":200,"data":[)" + entry + "]}}";
}

// `levels` nested lists as the dish's tax; the answer around it is 4 levels deep.
QByteArray nestedTax(int levels) {
    return dish(R"("tax":)" + QByteArray(levels, '[') + QByteArray(levels, ']'));
}

// The decoder under test against rec::parse and rec::fromJson on the same bytes: the same
// records, or the same DecodeError text.
template <class T>
void compareWithRecordDecoder(const QByteArray& body, bool valid, bool quick,
                              T (*decode)(const QByteArray&),
                              std::optional<T> (*quickRead)(const QByteArray&)) {
    // Stays empty when the reference throws a DecodeError, whose text is then kept in `failure`.
    // Other exceptions are not caught and fail the test.
    std::optional<T> expected;
    QString failure;
    try {
        expected = rec::fromJson<T>(rec::parse(body));
    } catch (const rec::DecodeError& e) {
        failure = QString::fromUtf8(e.what());
    }
    // Checks the table itself: if the reference disagrees with `valid`, the row is wrong and the
    // helper returns here. QCOMPARE leaves just this function, which is harmless because the
    // caller does nothing after it.
    QCOMPARE(expected.has_value(), valid);

    const std::optional<T> quickResult = quickRead(body);
    QCOMPARE(quickResult.has_value(), quick);
    // `expected` holds a value here because the rows with `quick` set also have `valid` set. A new
    // row must keep to that, or this would read an empty optional.
    if (quickResult)
        QVERIFY2(*quickResult == *expected, qPrintable(quickResult->toString()));

    try {
        const T decoded = decode(body);
        // Must stand before the comparison: for a malformed body `expected` is empty, and this
        // check returns before it is read.
        QVERIFY2(valid, "a malformed answer was decoded");
        QVERIFY2(decoded == *expected, qPrintable(decoded.toString()));
    } catch (const rec::DecodeError& e) {
        QVERIFY2(!valid, e.what());
        // Not just any failure will do: the error text has to match the reference word for word,
        // since the user may get to see it.
        QCOMPARE(QString::fromUtf8(e.what()), failure);
    }
}

} // namespace

class TestMenuAnswerDecoder : public QObject {
    Q_OBJECT
private slots:
    void readsAsTheRecordDecoder_data() {
        QTest::addColumn<bool>("isProduct");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("valid"); // rec::parse and rec::fromJson take it
        QTest::addColumn<bool>("quick"); // simdjson's reader takes it

        // The two flags come last, first `valid` and then `quick`; swapped, they would still
        // compile.
        const auto add = [](const char* name, bool isProduct, const QByteArray& body, bool valid,
                            bool quick) {
            QTest::newRow(name) << isProduct << body << valid << quick;
        };
        add("dish fixture", true, readFixture("menu_products.json"), true, true);
        add("category fixture", false, readFixture("menu_categories.json"), true, true);
        add("every optional field null", true,
            dish(R"("name":null,"slug":null,"menu_number":null,"unit_price":null,)"
                 R"("discount_price":null,"currency_code":null,"image":null,"description":null,)"
                 R"("number_selecting":null,"unit":null,"printer_type":null,"tax":null)"),
            true, true);
        add("Vietnamese escapes", true,
            dish(R"("name":"Ph\u1edf b\u00f2 t\u00e1i","unit":"t\u00f4",)"
                 "\"description\":\"d\\u00f2ng 1\\nd\\u00f2ng 2 \\\"ngon\\\" \\\\ \\/ \\t\""),
            true, true);
        add("Vietnamese as it is", true, dish(R"("name":"Bún chả Hà Nội","unit":"đĩa")"), true,
            true);
        add("surrogate pair and escaped nul", true, dish(R"("name":"\ud83c\udf5c a\u0000b")"), true,
            true);
        // The ends of the 32-bit int range for the ids, and 2^64 - 1, the largest unsigned 64-bit
        // number, for the tax, which is free-form JSON.
        add("largest numbers", true,
            R"({"data":{"status":200,"data":[{"id":2147483647,"category_id":-2147483648,)"
            R"("menu_number":0,"tax":18446744073709551615}]}})",
            true, true);
        add("tax of every kind", true,
            R"({"data":{"status":200,"data":[{"id":1,"category_id":2,"tax":-9223372036854775808},)"
            R"({"id":2,"category_id":2,"tax":1e300},{"id":3,"category_id":2,"tax":0.1},)"
            R"({"id":4,"category_id":2,"tax":{"vat":8,"list":[1,"a",null,true,{"x":[]}]}},)"
            R"({"id":5,"category_id":2,"tax":"10%"},{"id":6,"category_id":2,"tax":false}]}})",
            true, true);
        add("unknown keys", true, dish(R"("extra":{"a":[1,2.5,{"b":null}]},"flag":true)"), true,
            true);
        add("count present", true, dish(R"("number_selecting":4)"), true, true);
        // The later value wins even when it is null: the count ends up as null and not as 4.
        add("repeated key: the last counts", true,
            dish(R"("name":"a","name":"b","number_selecting":4,"number_selecting":null)"), true,
            true);
        add("escaped key", true,
            R"({"data":{"status":200,"data":[{"\u0069d":1,"category_id":2}]}})", true, true);
        add("escaped key after its plain form: the last counts", true,
            dish(R"("name":"a","n\u0061me":"b","unit":"c","unit":"d")"), true, true);
        // Keys one character shorter or longer than a known one, and one that goes on with an
        // escaped quote, must be skipped as unknown and not matched by their beginning.
        add("keys that begin or end like known ones", true,
            dish("\"nam\":1,\"names\":\"x\",\"name\\\"\":\"y\",\"i\":2,\"category_idx\":3,"
                 "\"name\":\"z\""),
            true, true);
        add("short texts repeated, escaped and of 8 and 9 bytes", true,
            R"({"data":{"status":200,"data":[)"
            R"({"id":1,"category_id":2,"unit":"Ly","unit_price":"35000","slug":"Ly"},)"
            R"({"id":2,"category_id":2,"unit":"L\u0079","unit_price":"35000","name":"Phần"},)"
            R"({"id":3,"category_id":2,"unit":"Ph\u1ea7n","unit_price":"12345678"},)"
            R"({"id":4,"category_id":2,"unit":"Ly","unit_price":"123456789","name":"Ly "}]}})",
            true, true);
        add("spaces everywhere", true,
            " \n{ \"data\" :\t{\"status\" : 200 , \"data\" : [ { \"id\" : 1 , \"category_id\" : "
            "2 } ] } }\r\n",
            true, true);
        add("no dishes", true, R"({"data":{"status":200,"data":[]}})", true, true);
        add("dish list null", true, R"({"data":{"status":200,"data":null}})", true, true);
        add("dish list absent", true, R"({"data":{"status":200}})", true, true);
        add("no categories", false, R"({"data":{"status":200,"data":[]}})", true, true);
        add("children null, empty, unknown keys", false,
            category(R"({"id":1,"title":"A","children":null},{"id":2,"title":"B","children":[]},)"
                     R"({"id":3,"title":"C","children":[{"id":31,"title":"D","x":[1]}]})"),
            true, true);
        // 252 lists inside the 4 levels of the answer make 256, the deepest nesting accepted. The
        // row with 253 makes 257 and is refused.
        add("nested 256 deep", true, nestedTax(252), true, true);
        add("tax -0 and -0.0", true,
            R"({"data":{"status":200,"data":[{"id":1,"category_id":2,"tax":-0},)"
            R"({"id":2,"category_id":2,"tax":-0.0}]}})",
            true, true);

        // What this simdjson refuses is left to rec::parse, which takes it.
        add("tax beyond 64 bits", true, dish(R"("tax":100000000000000000000)"), true, false);
        add("byte order mark", true, "\xEF\xBB\xBF" + dish(""), true, false);

        // From here on both readers refuse the body, and decode() has to report the same error
        // text as the reference.
        add("empty", true, "", false, false);
        add("null", true, "null", false, false);
        add("a list", true, "[]", false, false);
        add("not JSON", true, "<html>", false, false);
        add("cut short", true, R"({"data":{"status":200,"data":[{"id":1,"category_id":2})", false,
            false);
        add("trailing text", true, dish("") + " x", false, false);
        add("two documents", true, dish("") + dish(""), false, false);
        add("missing comma", true, R"({"data":{"status":200 "data":[]}})", false, false);
        add("wrong bracket", true, R"({"data":{"status":200,"data":[{"id":1,"category_id":2}}}})",
            false, false);
        add("status missing", true, R"({"data":{"data":[]}})", false, false);
        add("dish list not a list", true, R"({"data":{"status":200,"data":{"id":1}}})", false,
            false);
        add("id as text", true, R"({"data":{"status":200,"data":[{"id":"1","category_id":2}]}})",
            false, false);
        // 1.0 and, in the next row, 1e2 are whole in value but written as floating-point numbers,
        // which an integer field does not take.
        add("id 1.0", true, R"({"data":{"status":200,"data":[{"id":1.0,"category_id":2}]}})", false,
            false);
        add("id 1e2", true, R"({"data":{"status":200,"data":[{"id":1e2,"category_id":2}]}})", false,
            false);
        // 3000000000 is above 2147483647. It must be refused and not wrap round to a negative id.
        add("id beyond int", true,
            R"({"data":{"status":200,"data":[{"id":3000000000,"category_id":2}]}})", false, false);
        add("id null", true, R"({"data":{"status":200,"data":[{"id":null,"category_id":2}]}})",
            false, false);
        add("price as a number", true, dish(R"("unit_price":65000)"), false, false);
        add("name true", true, dish(R"("name":true)"), false, false);
        add("count as text", true, dish(R"("number_selecting":"4")"), false, false);
        // The value of an unknown key is thrown away but still has to be valid JSON. A reader that
        // skips it without looking would accept this row and several below.
        add("bad literal in an unknown key", true, dish(R"("extra":tru)"), false, false);
        add("bad null in an unknown key", true, dish(R"("extra":nul)"), false, false);
        add("null with a tail", true, dish(R"("name":nullx)"), false, false);
        add("leading zero", true, dish(R"("extra":01)"), false, false);
        // 1e400 lies beyond the largest double, about 1.8e308, and counts as an error instead of
        // becoming infinity.
        add("number out of range", true, dish(R"("extra":1e400)"), false, false);
        add("bare minus", true, dish(R"("tax":-)"), false, false);
        add("bad escape in an unknown key", true, dish(R"("extra":"\q")"), false, false);
        add("bad escape in a key", true, dish(R"("\q":1)"), false, false);
        // A high surrogate needs a low one right after it, and a low one can't stand alone, so
        // neither of these texts is a character.
        add("lone high surrogate", true, dish(R"("name":"\ud800")"), false, false);
        add("lone low surrogate", true, dish(R"("name":"\udc00")"), false, false);
        add("lone surrogate in an unknown key", true, dish(R"("extra":"\udc00")"), false, false);
        // JSON requires control characters inside a text to be escaped, so a raw tab byte is an
        // error where \t is fine.
        add("raw tab in text", true, dish("\"name\":\"a\tb\""), false, false);
        add("invalid UTF-8", true, dish("\"name\":\"a\xff\""), false, false);
        add("nested 257 deep", true, nestedTax(253), false, false);
        // The depth limit also holds inside a value that is going to be ignored.
        add("unknown key nested 300 deep", true,
            dish(R"("extra":)" + QByteArray(300, '[') + QByteArray(300, ']')), false, false);
        // A category's title may not be null, unlike a dish's name, which the row with null
        // optional fields accepts.
        add("category title null", false, category(R"({"id":1,"title":null})"), false, false);
        add("children not a list", false, category(R"({"id":1,"title":"A","children":{}})"), false,
            false);
        add("sub-category without id", false,
            category(R"({"id":1,"title":"A","children":[{"title":"B"}]})"), false, false);
    }
    void readsAsTheRecordDecoder() {
        QFETCH(bool, isProduct);
        QFETCH(QByteArray, body);
        QFETCH(bool, valid);
        QFETCH(bool, quick);
        // The record type and both function pointers must belong together. The two branches exist
        // because the type is a template argument and can't be chosen from `isProduct` at run
        // time.
        if (isProduct)
            compareWithRecordDecoder<ProductRepository>(
                body, valid, quick, &menu_answer::decodeProducts, &menu_answer::quickProducts);
        else
            compareWithRecordDecoder<CategoryRepository>(
                body, valid, quick, &menu_answer::decodeCategories, &menu_answer::quickCategories);
    }
};

ZADIRAV_TEST_GUILESS_MAIN(TestMenuAnswerDecoder)

} // namespace test_menu_answer_decoder

#include "test_menu_answer_decoder.moc"
