#include "test_registry.h"
#include "utils/search_text.h"

#include <QtTest>

namespace test_search_text {

class TestSearchText : public QObject {
    Q_OBJECT

private slots:
    void matches_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("found");
        // Typed without accents: every accented form of a letter matches it.
        QTest::newRow("ca phe") << "Cà phê đen"
                                << "ca phe" << true;
        QTest::newRow("bo luc lac") << "Bò lúc lắc"
                                    << "bo luc lac" << true;
        QTest::newRow("d finds đ") << "Đậu hũ chiên"
                                   << "d" << true;
        QTest::newRow("dau hu") << "Đậu hũ chiên"
                                << "dau hu" << true;
        QTest::newRow("upper case typed") << "Gỏi cuốn tôm thịt"
                                          << "GOI CUON" << true;
        QTest::newRow("ư ơ ă â ê ô") << "Sườn nướng, bơ, bánh căn, mắm"
                                     << "suon nuong" << true;
        QTest::newRow("y with accent") << "Chả giò rế, xôi gấc, lẩu kỳ"
                                       << "lau ky" << true;
        // A typed accented letter matches only itself, the bare letters around it anything.
        QTest::newRow("accent matches itself") << "Cà phê đen"
                                               << "cà phê" << true;
        QTest::newRow("accent mixed with bare letters") << "Cà phê đen"
                                                        << "cà phe" << true;
        QTest::newRow("other accent refused") << "Cà phê đen"
                                              << "cá" << false;
        QTest::newRow("accent not on a bare name") << "Ca phe"
                                                   << "cà" << false;
        QTest::newRow("đ typed only finds đ") << "Dưa hấu"
                                              << "đ" << false;
        QTest::newRow("đ typed finds đ") << "Đá chanh"
                                         << "đá" << true;
        // The accented keyword is checked at every place the bare letters match.
        QTest::newRow("second place matches") << "Ca cá"
                                              << "cá" << true;
        // Keyboards that send a letter and its mark apart.
        QTest::newRow("decomposed keyword")
            << "Phở bò" << QString::fromUtf8("pho\xcc\x9b\xcc\x89") << true;
        QTest::newRow("decomposed name")
            << QString::fromUtf8("Pho\xcc\x9b\xcc\x89 bo\xcc\x80") << "phở bò" << true;
        QTest::newRow("empty keyword") << "Bún chả"
                                       << "" << true;
        QTest::newRow("absent name") << ""
                                     << "a" << false;
        QTest::newRow("no match") << "Bún chả"
                                  << "pizza" << false;
    }
    void matches() {
        QFETCH(QString, name);
        QFETCH(QString, keyword);
        QFETCH(bool, found);
        QCOMPARE(searchMatches(searchText(name), searchText(keyword)), found);
    }

    // Position by position, so the accented letters can be checked where the bare ones match.
    void foldingKeepsPositions() {
        const QString names[] = {QStringLiteral("Cà phê đen ĐẶC BIỆT"), QStringLiteral("Ñandú 😀 ß"),
                                 QStringLiteral("Nước ép ổi")};
        for (const QString& name : names) {
            const SearchText text = searchText(name);
            QCOMPARE(text.folded.size(), text.lower.size());
        }
        QCOMPARE(searchText(QStringLiteral("Cà phê ĐẶC")).folded, QStringLiteral("ca phe dac"));
        QCOMPARE(searchText(QStringLiteral("Nước ép ổi")).folded, QStringLiteral("nuoc ep oi"));
    }

    // Names are lowered letter by letter from a table; whatever the letters, the result is what
    // Qt gives for the whole name, composed first when it carries marks sent apart (İ grows to
    // two letters, letters past the table go to Qt).
    void lowersAsQt() {
        const auto qtLowered = [](const QString& name) {
            bool marks = false;
            for (const QChar c : name)
                marks = marks || (c.unicode() >= 0x0300 && c.unicode() <= 0x036F);
            return (marks ? name.normalized(QString::NormalizationForm_C) : name).toLower();
        };
        QStringList names = {QStringLiteral("PHỞ BÒ TÁI"), QStringLiteral("İSTANBUL KEBAB"),
                             QStringLiteral("Ⅻ ΣΟΦΙΑ Ꭰ"), QStringLiteral("CƠM 😀 GÀ"),
                             QString::fromUtf8("PHO\xcc\x9b\xcc\x89")};
        for (char16_t c = 1; c < 0x2000; ++c)
            names << QStringLiteral("Ab") + QChar(c) + QStringLiteral("Ê");
        for (const QString& name : names) {
            const SearchText text = searchText(name);
            QCOMPARE(text.lower, qtLowered(name));
            QCOMPARE(text.folded.size(), text.lower.size());
        }
        QCOMPARE(searchText(QStringLiteral("PHỞ BÒ TÁI")).folded, QStringLiteral("pho bo tai"));
        QCOMPARE(searchText(QStringLiteral("İ Đ")).folded, QStringLiteral("i\u0307 d"));
    }
};

ZADIRAV_TEST_APPLESS_MAIN(TestSearchText)

} // namespace test_search_text

#include "test_search_text.moc"
