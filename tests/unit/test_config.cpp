/*
 * Checks the CustomStyle palettes, the date, currency and bool text helpers, and the shared texts
 * that StringConfigQml exposes as properties. The palette tests read the CustomStyle singleton
 * through its meta-object and compare the values with a snapshot taken in initTestCase, before a
 * test has changed the style. As that singleton is shared by the whole run, cleanup switches back
 * to the changeStyleMirelo palette after every test function and data row. The other tests are
 * independent of it: they feed table rows to free or static functions and compare the results.
 */
#include "configs/app_config.h"
#include "configs/custom_style.h"
#include "configs/string_config.h"
#include "configs/string_config_qml.h"
#include "test_registry.h"
#include "utils/date_input.h"
#include "utils/extension.h"

#include <QMetaProperty>
#include <QSet>
#include <QtTest>

namespace test_config {

namespace {

using Palette = QMap<QString, QVariant>;

// Every colour slot of the palette, by name.
Palette snapshot() {
    const CustomStyle& style = CustomStyle::instance();
    const QMetaObject* meta = style.metaObject();
    Palette palette;
    // Starting at propertyOffset leaves out inherited properties such as objectName, so the map
    // holds just the slots that CustomStyle itself declares.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        palette.insert(QString::fromLatin1(meta->property(i).name()),
                       meta->property(i).read(&style));
    return palette;
}

// Wraps several colours in one QVariant, so that a slot holding a list fits the same table columns
// as the slots holding one colour.
QVariant colours(std::initializer_list<quint32> argb) {
    QList<QColor> list;
    for (quint32 value : argb)
        list << QColor::fromRgba(value);
    return QVariant::fromValue(list);
}

// fromRgba keeps the top byte as alpha, while the QColor constructor taking a QRgb ignores it:
// 0xDD000000 has to stay translucent black, not become opaque.
QVariant colour(quint32 argb) {
    return QColor::fromRgba(argb);
}

} // namespace

// The class has Q_OBJECT inside a .cpp, which is why the generated .moc is included at the end.
// m_start is the reference palette and must not change after initTestCase.
class TestConfig : public QObject {
    Q_OBJECT

    Palette m_start;

private slots:
    void initTestCase() { m_start = snapshot(); }
    // changeStyleMirelo does not write redColor, so a test that changes that slot has to put it
    // back itself.
    void cleanup() { CustomStyle::instance().changeStyleMirelo(); }

    // The row name is also the property name: palette() takes the slot to look up from the data
    // tag, so a tag must match its property exactly.
    void palette_data() {
        QTest::addColumn<QVariant>("start");
        QTest::addColumn<QVariant>("kaviro");
        const auto row = [](const char* slot, quint32 start, quint32 kaviro) {
            QTest::newRow(slot) << colour(start) << colour(kaviro);
        };
        row("mainColor", 0xFFFCB040, 0xFFA32423);
        row("secondColor", 0xFF1A4D24, 0xFFF2C63E);
        row("redColor", 0xFFD32F2F, 0xFFD32F2F);
        row("bgMenu", 0xFFFCB040, 0xFF1D1C24);
        row("bgLineMenu", 0xFF1A4D24, 0xFFA32423);
        row("tcMenuUnSelect", 0xFF1A4D24, 0xFFFFFFFF);
        row("tcMenuSelect", 0xFFFFFFFF, 0xFFFFFFFF);
        row("tcMenuParent", 0xFF1A4D24, 0xFFFFFFFF);
        // The second value is translucent, alpha 0xDD or 221 of 255, so a palette that lost its
        // alpha byte would fail here. The same goes for tcProductSelected with 0xB3, or 179.
        row("bgListProduct", 0xFFFFFFFF, 0xDD000000);
        row("bgIconMenu", 0xFFFFFFFF, 0xFFA32423);
        row("bgIconMenuCollapsed", 0xFF1A4D24, 0xFFFFFFFF);
        row("bgButtonPayment", 0xFF1A4D24, 0xFFA32423);
        row("tcButtonPayment", 0xFFFFFFFF, 0xFFFFFFFF);
        row("bgButtonMain", 0xFF1A4D24, 0xFFA32423);
        row("tcButtonMain", 0xFFFFFFFF, 0xFFFFFFFF);
        row("bgButtonSecond", 0xFF9E9E9E, 0xFF9E9E9E);
        row("tcButtonSecond", 0xFFFFFFFF, 0xFFFFFFFF);
        row("bgButtonSquare", 0xFFFCB040, 0xFFF2C63E);
        row("bgFooter", 0xFF375C24, 0xFF1D1C24);
        row("bgFooterOrder", 0xFF1A4D24, 0xFFA32423);
        row("tcFooter", 0xFFFFFFFF, 0xFFFFFFFF);
        row("bgBoxProduct", 0xFFFBF1DB, 0xFF373640);
        row("bgTitleProduct", 0xFF1A4D24, 0xFF1D1C24);
        row("tcTitleProduct", 0xFFFFFFFF, 0xFFFFFFFF);
        row("tcPriceProduct", 0xFFD32F2F, 0xFFFFFFFF);
        row("tcProductSelected", 0xFF000000, 0xB3FFFFFF);
        row("tcProductNumberSelect", 0xFF000000, 0xFFFFFFFF);
        row("bgSubTitleList", 0xFFFCB040, 0xFFA32423);
        row("tcSubTitleList", 0xFF1A4D24, 0xFFFFFFFF);
        row("bgTabSelect", 0xFF1A4D24, 0xFF1D1C24);
        row("bgTabUnSelect", 0xFFE0E0E0, 0xFFE0E0E0);
        row("bgAppbar", 0xFFFCB040, 0xFFA32423);
        row("tcAppbar", 0xFFFFFFFF, 0xFFFFFFFF);
        row("bgCheckbox", 0xFF1A4D24, 0xFF1D1C24);
        row("tcPriceDiscount", 0xFFFCB040, 0xFFA32423);
        row("tcPriceOrder", 0xFF1A4D24, 0xFFF2C63E);
        // Written out in full because row() takes a single colour for each palette, and this slot
        // holds two.
        QTest::newRow("tcAnimationText")
            << colours({0xFFFCB040, 0xFFF44336}) << colours({0xFF1D1C24, 0xFFF2C63E});
        row("bcTextInput", 0xFFFCB040, 0xFF1D1C24);
        row("tcHintText", 0xFFFCB040, 0xFFF2C63E);
        row("borderSearch", 0xFFFCB040, 0xFFFFFFFF);
        row("tcSearch", 0xFF000000, 0xFFFFFFFF);
        row("clearSearch", 0xFFD32F2F, 0xFFD32F2F);
    }

    void palette() {
        QFETCH(QVariant, start);
        QFETCH(QVariant, kaviro);
        const QString slot = QString::fromLatin1(QTest::currentDataTag());
        // A missing slot would otherwise show up as a comparison with an invalid QVariant; this
        // names the slot instead.
        QVERIFY2(m_start.contains(slot), qPrintable(slot));
        QCOMPARE(m_start.value(slot), start);
        CustomStyle::instance().updateStyle(2);
        // A new snapshot is needed, as m_start holds copies of the values and does not follow the
        // style.
        QCOMPARE(snapshot().value(slot), kaviro);
    }

    // The table in palette_data has 42 rows with distinct names. A property added to CustomStyle
    // without a row raises the size to 43 and fails here, so change both together.
    void everySlotIsListed() { QCOMPARE(m_start.size(), 42); }

    // Of the ids tried, 2 alone selects the kaviro palette. The unknown ids 0, 3 and -1 give the
    // same palette as 1.
    void updateStyle_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("kaviro");
        QTest::newRow("0") << 0 << false;
        QTest::newRow("1") << 1 << false;
        QTest::newRow("2") << 2 << true;
        QTest::newRow("3") << 3 << false;
        QTest::newRow("-1") << -1 << false;
    }

    void updateStyle() {
        QFETCH(int, id);
        QFETCH(bool, kaviro);
        CustomStyle& style = CustomStyle::instance();
        // Starts from the other palette, so that an unknown id which changed nothing would be
        // noticed: with 3, the style has to move from kaviro back to m_start.
        style.changeStyleKaviro();
        const Palette kaviroPalette = snapshot();
        style.updateStyle(id);
        QCOMPARE(snapshot(), kaviro ? kaviroPalette : m_start);
    }

    void kaviroThenMireloRestoresEverySlot() {
        CustomStyle& style = CustomStyle::instance();
        QSignalSpy changed(&style, &CustomStyle::changed);
        style.updateStyle(2);
        // Proves that the palettes differ; if they were equal, the restore below would show
        // nothing.
        QCOMPARE_NE(snapshot(), m_start);
        style.updateStyle(1);
        QCOMPARE(snapshot(), m_start);
        // One signal for each updateStyle call, not one for each slot written: two calls, two
        // signals.
        QCOMPARE(changed.size(), 2);
    }

    void palettesLeaveTheirUnwrittenSlots() {
        CustomStyle& style = CustomStyle::instance();
        // A colour found in neither palette, so a slot that still holds it was not written by the
        // palette switch.
        const QColor marked = QColor::fromRgba(0xFF123456);
        style.setProperty("redColor", marked);
        style.setProperty("tcButtonSecond", marked);
        style.changeStyleKaviro();
        QCOMPARE(style.slot("redColor").value<QColor>(), marked);
        QCOMPARE(style.slot("tcButtonSecond").value<QColor>(), marked);
        style.changeStyleMirelo();
        QCOMPARE(style.slot("redColor").value<QColor>(), marked);
        // White again: changeStyleMirelo writes tcButtonSecond, whereas changeStyleKaviro left the
        // mark in place.
        QCOMPARE(style.slot("tcButtonSecond").value<QColor>(), QColor::fromRgba(0xFFFFFFFF));
        // Put back by hand, because cleanup does not write redColor and the mark would make later
        // comparisons with m_start fail.
        style.setProperty("redColor", QColor::fromRgba(0xFFD32F2F));
    }

    // Two messages are told apart. Text that does not give three numbers is a format error; three
    // numbers that form no real date from 1912 to 2200 are an invalid date. So "-1/01/2000" is
    // invalid, while "aa/01/2000" is a format error.
    void checkInputDate_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message"); // "" when valid
        const QString format = QStringLiteral("Chưa đúng định dạng");
        const QString invalid = QStringLiteral("Ngày không hợp lệ");
        QTest::newRow("last valid day") << "31/12/2200"
                                        << "";
        QTest::newRow("zeros") << "00/00/2001" << invalid;
        QTest::newRow("day zero") << "00/05/2001" << invalid;
        QTest::newRow("31 February") << "31/02/2000" << invalid;
        // 2000 is divisible by 400 and so a leap year, which makes the 29th valid here and invalid
        // in 2001.
        QTest::newRow("29 February of a leap year") << "29/02/2000"
                                                    << "";
        QTest::newRow("29 February of another year") << "29/02/2001" << invalid;
        QTest::newRow("first valid day") << "01/01/1912"
                                         << "";
        QTest::newRow("single digits") << "1/2/2000"
                                       << "";
        QTest::newRow("pieces after the year ignored") << "01/01/2000/xyz"
                                                       << "";
        QTest::newRow("1911") << "01/01/1911" << invalid;
        QTest::newRow("2201") << "01/01/2201" << invalid;
        QTest::newRow("day 32") << "32/01/2000" << invalid;
        QTest::newRow("month 13") << "01/13/2000" << invalid;
        QTest::newRow("negative day") << "-1/01/2000" << invalid;
        QTest::newRow("dashes") << "01-01-2000" << format;
        QTest::newRow("letters") << "aa/01/2000" << format;
        QTest::newRow("two pieces") << "01/2000" << format;
        QTest::newRow("empty year") << "01/01/" << format;
        QTest::newRow("empty") << "" << format;
    }

    void checkInputDate() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        // The leading :: reaches the free function; inside the class the plain name finds this
        // test method. No message means a valid date, and value_or turns that into the empty
        // string of the table.
        QCOMPARE(::checkInputDate(text).value_or(QString()), message);
    }

    // A slash is added when typing brings the text to 2 or 5 characters, and the cursor moves past
    // it: "15" with cursor 2 becomes "15/" with cursor 3.
    void dateFormatter_data() {
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursorAfter");
        QTest::newRow("first digit") << ""
                                     << "1" << 1 << "1" << 1;
        QTest::newRow("day complete") << "1"
                                      << "15" << 2 << "15/" << 3;
        QTest::newRow("month digit") << "15/"
                                     << "15/0" << 4 << "15/0" << 4;
        QTest::newRow("month complete") << "15/0"
                                        << "15/03" << 5 << "15/03/" << 6;
        QTest::newRow("year digit") << "15/03/"
                                    << "15/03/2" << 7 << "15/03/2" << 7;
        QTest::newRow("full date") << "15/03/202"
                                   << "15/03/2024" << 10 << "15/03/2024" << 10;
        // More than 10 characters brings back the old text, with the cursor at its end.
        QTest::newRow("eleventh refused") << "15/03/2024"
                                          << "15/03/20245" << 11 << "15/03/2024" << 10;
        // The length is 2 again, but the text got shorter, so no slash is added; otherwise the
        // user could not delete past it.
        QTest::newRow("slash deleted") << "15/"
                                       << "15" << 2 << "15" << 2;
        QTest::newRow("no slash after deletion") << "15"
                                                 << "150" << 3 << "150" << 3;
        // The length alone decides: the fifth character gets a slash even though the first one is
        // missing.
        QTest::newRow("slash again at five") << "1503"
                                             << "15032" << 5 << "15032/" << 6;
        QTest::newRow("replacement") << "15/03/2024"
                                     << "15/04/2024" << 5 << "15/04/2024" << 5;
        QTest::newRow("cleared") << "15/03/"
                                 << "" << 0 << "" << 0;
        QTest::newRow("paste too long") << "1"
                                        << "12/03/2024xx" << 12 << "1" << 1;
    }

    void dateFormatter() {
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        QFETCH(int, cursor);
        QFETCH(QString, text);
        QFETCH(int, cursorAfter);
        const QVariantMap edit = DateText2Formatter::format(oldText, newText, cursor);
        QCOMPARE(edit.value(QStringLiteral("text")).toString(), text);
        QCOMPARE(edit.value(QStringLiteral("cursor")).toInt(), cursorAfter);
    }

    // Dots group the thousands, decimals are rounded away, and a no-break space (U+00A0) stands
    // before the sign; an ordinary space would fail the comparison.
    void currency_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0\u00A0₫");
        QTest::newRow("150000") << 150000.0 << QStringLiteral("150.000\u00A0₫");
        QTest::newRow("millions") << 1234567.0 << QStringLiteral("1.234.567\u00A0₫");
        QTest::newRow("rounded") << 15000.6 << QStringLiteral("15.001\u00A0₫");
    }

    void currency() {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(AppConfig::currencyFormat(amount), text);
        QCOMPARE(AppConfigQml::currencyFormat(amount), text);
    }

    // The word "true" counts in any letter case, but nothing is trimmed, so " true" is false, as
    // are "1" and "yes".
    void parseBool_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("value");
        QTest::newRow("true") << "true" << true;
        QTest::newRow("TRUE") << "TRUE" << true;
        QTest::newRow("True") << "True" << true;
        QTest::newRow("false") << "false" << false;
        QTest::newRow("1") << "1" << false;
        QTest::newRow("yes") << "yes" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("padded") << " true" << false;
    }

    void parseBool() {
        QFETCH(QString, text);
        QFETCH(bool, value);
        QCOMPARE(::parseBool(text), value);
    }

    void setupCodeComesFromTheBuild() { QCOMPARE(AppConfig::configCode, QStringLiteral("827316")); }

    void qmlSeesEveryText() {
        const StringConfigQml qml;
        QStringList cpp;
// #name turns the constant's name into the property name, so both must be spelled alike. QCOMPARE
// leaves the test at the first text that differs.
#define ZADIRAV_TEXT_PAIR(name, text)                                                              \
    QCOMPARE(qml.property(#name).toString(), StringConfig::name);                                  \
    cpp << StringConfig::name;
        ZADIRAV_TEXTS(ZADIRAV_TEXT_PAIR)
#undef ZADIRAV_TEXT_PAIR
        const QMetaObject* meta = qml.metaObject();
        // The opposite direction: a property of StringConfigQml without an entry in ZADIRAV_TEXTS
        // would make the counts differ.
        QCOMPARE(meta->propertyCount() - meta->propertyOffset(), cpp.size());
        // One entry per text: a second name for the same words would be a copy again.
        QCOMPARE(QSet<QString>(cpp.begin(), cpp.end()).size(), cpp.size());
        // A property that does not exist reads as an empty string and would match an empty
        // constant, so empty texts are ruled out.
        QVERIFY(!cpp.contains(QString()));
        QVERIFY(StringConfig::printerUnreachable.contains(QLatin1Char('\n')));
    }
};

ZADIRAV_TEST_GUILESS_MAIN(TestConfig)

} // namespace test_config

#include "test_config.moc"
