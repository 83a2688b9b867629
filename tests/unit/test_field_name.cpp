/*
 * Builds a small login form in QML and questions its fields through Qt's accessibility interfaces,
 * as a screen reader would. The password field carries a FieldName and is expected to give its
 * label, its masked text and its place in the tree, while a plain field next to it keeps the
 * interface Qt Quick provides. The tests change properties on the live field and ask the interface
 * again, so they cover its present state and not only the state at creation. Accessibility is
 * switched on once the window exists.
 */
#include "app/app_start.h"
#include "test_registry.h"
#include "test_setup.h"
#include "ui/accessibility/field_name.h"
#include "ui/accessibility/named_field_interface.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtTest>
#include <memory>

namespace test_field_name {

// A field that hides what is typed still tells a screen reader what it is, and never lets a
// typed character out through accessibility.
class TestFieldName : public QObject {
    Q_OBJECT

    std::unique_ptr<QQmlEngine> engine;
    // Comes after the engine in declaration order, so it is destroyed before the engine its
    // objects depend on.
    std::unique_ptr<QObject> window;

    QQuickItem* item(const char* name) const {
        return window->findChild<QQuickItem*>(QString::fromLatin1(name));
    }

    // Qt caches the interface and owns it, so callers must not delete it, and asking twice for the
    // same object gives the same pointer.
    static QAccessibleInterface* faceOf(QObject* object) {
        return QAccessible::queryAccessibleInterface(object);
    }

private slots:
    void initTestCase() { prepareTestEnvironment(); }

    void init() {
        engine = std::make_unique<QQmlEngine>();
        prepareEngine(*engine);
        QQmlComponent component(engine.get());
        component.setData(R"(
            import QtQuick
            import QtQuick.Window
            import QtQuick.Controls.Basic
            import Zadirav
            Window {
                width: 400; height: 300; visible: true
                Item {
                    objectName: "form"
                    anchors.fill: parent
                    Accessible.role: Accessible.Pane
                    Accessible.name: "Đăng nhập"
                    Item {
                        y: 20; width: 300; height: 60
                        TextField {
                            objectName: "password"
                            width: 300
                            text: "2468"
                            echoMode: TextInput.Password
                            passwordCharacter: "•"
                            FieldName.text: "Mật khẩu"
                        }
                    }
                    TextField { objectName: "note"; y: 100; width: 300; Accessible.name: "Ghi chú" }
                }
            }
        )",
                          QUrl());
        // The geometry in this QML matters to the tests: the password field sits at the top of an
        // item with y 20, the note field at y 100 directly in the form.
        window.reset(component.create());
        QVERIFY2(window, qPrintable(component.errorString()));
        // As a screen reader starting now would: every live control takes its role.
        QAccessible::setActive(true);
    }

    void cleanup() {
        window.reset();
        engine.reset();
    }

    // The numbers are the values of TextInput's echo modes: 0 normal, 1 no echo, 2 password, 3
    // password shown while editing. The four characters of "2468" become four bullets, or nothing
    // at all without echo, where even the length stays hidden.
    void hiddenTextIsNeverSpoken_data() {
        QTest::addColumn<int>("echoMode");
        QTest::addColumn<QString>("spoken");
        QTest::addColumn<bool>("passwordEdit");
        QTest::newRow("password") << 2 << QStringLiteral("••••") << true;
        QTest::newRow("password shown while editing") << 3 << QStringLiteral("••••") << true;
        QTest::newRow("no echo") << 1 << QString() << true;
        QTest::newRow("shown") << 0 << QStringLiteral("2468") << false;
    }

    void hiddenTextIsNeverSpoken() {
        QFETCH(int, echoMode);
        QFETCH(QString, spoken);
        QFETCH(bool, passwordEdit);
        QQuickItem* field = item("password");
        QVERIFY(field->setProperty("echoMode", echoMode));
        QAccessibleInterface* face = faceOf(field);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::EditableText);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Mật khẩu"));
        // The content can be read in two ways, as the value and through the text interface below,
        // and both must give the same masked form.
        QCOMPARE(face->text(QAccessible::Value), spoken);
        QCOMPARE(face->state().passwordEdit, passwordEdit);
        QAccessibleTextInterface* text = face->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), spoken.size());
        QCOMPARE(text->text(0, text->characterCount()), spoken);
        int start = 0;
        int end = 0;
        // Reading a single character must not get round the mask. Offset 1 gives "•" in the
        // password modes and "4" when shown; without echo it lies past the end, so the result is
        // empty.
        QCOMPARE(text->textAtOffset(1, QAccessible::CharBoundary, &start, &end), spoken.mid(1, 1));
    }

    // The login's show/hide switch and a relabelled dialog act on the interface already given.
    void followsTheFieldAsItChanges() {
        QQuickItem* field = item("password");
        QAccessibleInterface* face = faceOf(field);
        QVERIFY(face);
        QVERIFY(field->setProperty("echoMode", 0));
        // The interface must survive the change of mode, because a screen reader may still hold
        // the pointer it was given.
        QCOMPARE(faceOf(field), face);
        QCOMPARE(face->text(QAccessible::Value), QStringLiteral("2468"));
        QVERIFY(field->setProperty("echoMode", 2));
        // The new text has five characters, so five bullets show that the mask follows the current
        // text and not the "2468" from creation.
        QVERIFY(field->setProperty("text", QStringLiteral("13579")));
        QCOMPARE(face->text(QAccessible::Value), QStringLiteral("•••••"));
        QVERIFY(!face->textInterface()->text(0, 5).contains(u'1'));
        // Passing false asks for the attached object without creating one, so a null result would
        // mean that the QML had not attached a FieldName.
        auto* name = qmlAttachedPropertiesObject<FieldName>(field, false);
        QVERIFY(name);
        name->setProperty("text", QStringLiteral("Mã xác thực"));
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Mã xác thực"));
    }

    // A screen reader walks down from the window and up from the focused field: both ways
    // must meet, past the plain item between the field and its form.
    void sitsInTheTreeBothWays() {
        QAccessibleInterface* face = faceOf(item("password"));
        QVERIFY(face);
        // The item around the field has no accessible role, so the parent has to be the form two
        // levels up, not the direct visual parent.
        QAccessibleInterface* form = face->parent();
        QVERIFY(form);
        QCOMPARE(form->object(), item("form"));
        // The form must list the field among its children, and the index must lead back to the
        // same interface; otherwise walking down would miss what walking up finds.
        const int index = form->indexOfChild(face);
        QVERIFY(index >= 0);
        QCOMPARE(form->child(index), face);
        // Where Qt Quick puts the other field, 80 px lower.
        const QRect other = faceOf(item("note"))->rect();
        // Compares the two fields with each other, so the window's position on screen drops out:
        // 100 for the note minus 20 for the password's item gives 80.
        QCOMPARE(face->rect().topLeft(), other.topLeft() - QPoint(0, 80));
        QCOMPARE(face->rect().width(), 300);
    }

    // A field without a FieldName keeps Qt Quick's own interface and name.
    void otherFieldsKeepQtsInterface() {
        QAccessibleInterface* face = faceOf(item("note"));
        QVERIFY(face);
        // The cast shows which class answers. The note has just an Accessible.name, so it must not
        // receive the special interface.
        QVERIFY(!dynamic_cast<NamedFieldInterface*>(face));
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Ghi chú"));
    }
};

ZADIRAV_TEST_MAIN(TestFieldName)

} // namespace test_field_name

#include "test_field_name.moc"
