#include "test_registry.h"
#include "ui/keyboard/telex.h"

#include <QtTest>

namespace test_telex {

// Telex as a waiter types it on a phone: each row is the keys tapped and the text they give.
class TestTelex : public QObject {
    Q_OBJECT

private slots:
    void composes_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        const auto row = [](const char* keys, const char* text) {
            QTest::newRow(keys) << QString::fromUtf8(keys) << QString::fromUtf8(text);
        };
        // Dishes as the menu writes them.
        row("laaur", "lẩu");
        row("phowr", "phở");
        row("dduwowngf", "đường");
        row("banhs mif", "bánh mì");
        row("Goir cuoons", "Gỏi cuốn");
        row("cas phee ddaf", "cá phê đà");
        // Marks: circumflex, breve, horn, stroke; w alone is ư.
        row("aa ee oo", "â ê ô");
        row("aw ow uw", "ă ơ ư");
        row("w nhw tw", "ư như tư");
        row("dd", "đ");
        row("dad", "đa");
        row("tana", "tân"); // the mark reaches back to its vowel
        row("muaw", "mưa"); // ua takes the horn on u, not a breve on a
        // ươ: the tone goes on ơ.
        row("uow", "ươ");
        row("nguowif", "người");
        row("ruwowuj", "rượu");
        row("muowns", "mướn");
        row("muons", "muón");
        row("muonsw", "mướn"); // the horn after the tone keeps the tone on ơ
        // Tones on the right vowel: oa, oe, uy in the modern style, ending consonants.
        row("hoaf", "hoà");
        row("khoer", "khoẻ");
        row("thuyr", "thuỷ");
        row("hoanf", "hoàn");
        row("huyts", "huýt");
        row("toans", "toán");
        row("hosa", "hoá"); // a vowel after the tone moves it
        row("mais", "mái");
        row("muas", "múa");
        row("chiaf", "chìa");
        row("khoais", "khoái");
        row("khuyeen", "khuyên");
        row("nguyeenx", "nguyễn");
        row("cuwus", "cứu");
        row("gurwi", "gửi");
        // qu and gi hold their u and i.
        row("quas", "quá");
        row("quys", "quý");
        row("giaf", "già");
        row("gif", "gì");
        row("quyeets", "quyết");
        // Tones: every key, changing and removing.
        row("maf mas mar max maj", "mà má mả mã mạ");
        row("masf", "mà");
        row("masz", "ma");
        row("z maz", "z maz");
        row("matj hocj", "mạt học");
        row("matf", "matf"); // huyền cannot end in t
        // A doubled key undoes it, as phone keyboards do.
        row("aaa", "aa");
        row("ass", "as");
        row("mass", "mas");
        row("aww", "aw");
        row("ww", "w");
        row("uww", "uw");
        row("ddd", "dd");
        row("uoww", "uow");
        row("phowrr", "phơr");
        // Capitals keep their case; the keys that change letters work in either case.
        row("DDUWOWNGF", "ĐƯỜNG");
        row("Vieejt Nam", "Việt Nam");
        row("W", "Ư");
        // Not Vietnamese: the keys stay letters.
        row("class", "class");
        row("fix", "fix");
        row("ok 2 chai", "ok 2 chai");
    }
    void composes() {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QCOMPARE(telex::compose(keys), text);
    }

    // A letter chosen on a long press is typed as it is, also into a word with a tone.
    void accentedLettersAsChosen() {
        QCOMPARE(telex::type(QStringLiteral("l"), u'ẩ'), QStringLiteral("lẩ"));
        QCOMPARE(telex::type(QStringLiteral("lẩ"), u'u'), QStringLiteral("lẩu"));
        QCOMPARE(telex::type(QStringLiteral("má"), u'ì'), QStringLiteral("máì"));
    }

    void fieldsTypedInTelex_data() {
        QTest::addColumn<int>("hints");
        QTest::addColumn<bool>("telex");
        QTest::newRow("note") << int(Qt::ImhNone) << true;
        QTest::newRow("search") << int(Qt::ImhNoAutoUppercase) << true;
        QTest::newRow("sign-in") << int(Qt::ImhNoAutoUppercase | Qt::ImhLatinOnly) << false;
        QTest::newRow("address") << int(Qt::ImhUrlCharactersOnly) << false;
        QTest::newRow("password") << int(Qt::ImhSensitiveData) << false;
        QTest::newRow("hidden") << int(Qt::ImhHiddenText) << false;
        QTest::newRow("code") << int(Qt::ImhDigitsOnly) << false;
    }
    void fieldsTypedInTelex() {
        QFETCH(int, hints);
        QFETCH(bool, telex);
        QCOMPARE(telex::composes(hints), telex);
    }
};

ZADIRAV_TEST_APPLESS_MAIN(TestTelex)

} // namespace test_telex

#include "test_telex.moc"
