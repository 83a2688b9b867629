/*
 * Opens real dialogs through a DialogHost in a QML window while a C++ coroutine waits for the
 * answer. A test starts one of the two helper coroutines, waits for the dialog to open, presses a
 * button or key, and checks what the coroutine wrote through its output pointer. The remaining
 * tests cover the ends without a tap: the window being destroyed while flows wait, and a service
 * that has no host. The window has to be active before keys are sent, and it is destroyed ahead of
 * its engine.
 */
#include "app/app_start.h"
#include "test_registry.h"
#include "test_setup.h"
#include "ui/dialogs/qml_dialog_service.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>
#include <memory>

namespace test_dialog_service {

namespace {

// Free coroutines: their arguments live in the coroutine frame, unlike a lambda's captures.
QCoro::Task<> awaitAction(DialogService* dialogs, std::optional<bool>* out) {
    *out = co_await dialogs->confirmAction(QStringLiteral("Đã gọi món, nhưng không thể in hoá đơn"),
                                           QStringLiteral("Chú ý"), QStringLiteral("Thử in lại"),
                                           true);
}

// The result has two layers: the outer optional says whether the flow has finished, and the inner
// one holds the text, or nothing when the dialog was cancelled.
QCoro::Task<> awaitInput(DialogService* dialogs, std::optional<std::optional<QString>>* out) {
    ConfirmInputOptions options;
    options.hint = QStringLiteral("Ghi chú");
    options.actionTitle = QStringLiteral("Đồng ý");
    options.title = QStringLiteral("Xác nhận");
    options.message = QStringLiteral("Xác nhận gọi món?");
    options.labelInput = QStringLiteral("Ghi chú");
    options.maxLineInput = 3;
    *out = co_await dialogs->confirmInput(options);
}

} // namespace

// Drives the real DialogHost the way the waiter would, while a C++ flow awaits the answer.
class TestDialogService : public QObject {
    Q_OBJECT

    std::unique_ptr<QQmlEngine> engine;
    // Declared after the engine, so it is destroyed first if the members go without cleanup()
    // having run.
    std::unique_ptr<QObject> window;
    // Outlive every test function: a flow still waiting after a failed check is let go (and
    // writes its answer) only when cleanup() destroys the engine.
    std::optional<bool> actionAnswer;
    std::optional<std::optional<QString>> inputAnswer;

    // Looked up on every call because init() builds a new window, and with it a new host, for each
    // test.
    QObject* host() const { return window->findChild<QObject*>(QStringLiteral("host")); }

    // Waits until the host's latest dialog exists and reports itself opened, since opening takes
    // some turns of the event loop. Null means that this did not happen within the default five
    // seconds, so callers check the result before using it.
    QObject* openDialog() const {
        QObject* dialog = nullptr;
        const bool opened = QTest::qWaitFor([&] {
            dialog = host()->property("lastDialog").value<QObject*>();
            return dialog && dialog->property("opened").toBool();
        });
        return opened ? dialog : nullptr;
    }

    // Searches the dialog's footer, where the buttons live; null means there is no footer or no
    // button with that object name.
    static QObject* button(QObject* dialog, const char* name) {
        auto* footer = dialog->property("footer").value<QQuickItem*>();
        return footer ? footer->findChild<QObject*>(QString::fromLatin1(name)) : nullptr;
    }

    // Triggers the button's signal directly, so the result does not depend on where the button
    // lies on screen.
    static void press(QObject* button) { QMetaObject::invokeMethod(button, "clicked"); }

private slots:
    void initTestCase() { prepareTestEnvironment(); }

    void init() {
        actionAnswer.reset();
        inputAnswer.reset();
        engine = std::make_unique<QQmlEngine>();
        prepareEngine(*engine);
        QQmlComponent component(engine.get());
        component.setData(R"(
            import QtQuick
            import QtQuick.Window
            import Zadirav
            Window {
                width: 800; height: 600; visible: true
                DialogHost { objectName: "host"; anchors.fill: parent }
            })",
                          QUrl());
        // The component is local to init(), but the object it creates belongs to the caller and
        // lives on in the member. A null window means the QML failed, and the component still has
        // the reason.
        window.reset(component.create());
        QVERIFY2(window, qPrintable(component.errorString()));
        auto* quickWindow = qobject_cast<QQuickWindow*>(window.get());
        quickWindow->requestActivate();
        // Key events go to the active window's focus, so the back key test relies on this wait.
        QVERIFY(QTest::qWaitForWindowActive(quickWindow));
    }

    void cleanup() {
        window.reset();
        engine.reset();
    }

    // Nothing here installs a service by hand; creating the DialogHost in init() is what made the
    // QML one current.
    void hostInstallsTheService() {
        QVERIFY(dynamic_cast<QmlDialogService*>(&DialogService::current()));
    }

    void confirmActionResolvesWithTheTappedButton_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("expected");
        QTest::newRow("action button") << "action" << true;
        QTest::newRow("back key") << "back" << false;
    }
    void confirmActionResolvesWithTheTappedButton() {
        QFETCH(QString, how);
        QFETCH(bool, expected);
        std::optional<bool>& answer = actionAnswer;
        // A QCoro task starts at once and runs to its first suspension, so the question has been
        // put when this returns. The answer is written later, from the event loop.
        auto task = awaitAction(&DialogService::current(), &answer);
        QObject* dialog = openDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("Chú ý"));
        QCOMPARE(dialog->property("notCancel").toBool(), true);
        // An open dialog must not have answered yet; otherwise the check after the tap would prove
        // nothing.
        QVERIFY(!answer);
        if (how == QLatin1String("action")) {
            QObject* action = button(dialog, "actionButton");
            QVERIFY(action);
            QCOMPARE(action->property("text").toString(), QStringLiteral("Thử in lại"));
            press(action);
        } else {
            // Leaving with the back key counts as a refusal: the flow finishes with false and is
            // not left waiting.
            QTest::keyClick(qobject_cast<QQuickWindow*>(window.get()), Qt::Key_Back);
        }
        QTRY_VERIFY(answer.has_value());
        QCOMPARE(*answer, expected);
    }

    // Blanks and cancel must stay distinguishable: "   " trims to an empty string, which is still
    // an answer, while cancel gives no string at all, although "ít cay" had been typed.
    void confirmInputResolvesWithTheTrimmedText_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<std::optional<QString>>("expected");
        QTest::newRow("text") << " Không hành "
                              << "actionButton"
                              << std::optional<QString>(QStringLiteral("Không hành"));
        QTest::newRow("blanks") << "   "
                                << "actionButton" << std::optional<QString>(QString());
        QTest::newRow("cancel") << "ít cay"
                                << "cancelButton" << std::optional<QString>();
    }
    void confirmInputResolvesWithTheTrimmedText() {
        QFETCH(QString, typed);
        QFETCH(QString, pressed);
        QFETCH(std::optional<QString>, expected);
        std::optional<std::optional<QString>>& answer = inputAnswer;
        auto task = awaitInput(&DialogService::current(), &answer);
        QObject* dialog = openDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->property("message").toString(), QStringLiteral("Xác nhận gọi món?"));
        auto* input = dialog->property("input").value<QObject*>();
        QVERIFY(input);
        // Sets the raw text in one go, blanks included, so the trimming has to happen between the
        // field and the awaited result.
        input->setProperty("text", typed);
        press(button(dialog, qPrintable(pressed)));
        QTRY_VERIFY(answer.has_value());
        QCOMPARE(*answer, expected);
    }

    void flowsWaitingWhenTheScreenGoesAwayAreLetGo() {
        auto actionTask = awaitAction(&DialogService::current(), &actionAnswer);
        auto inputTask = awaitInput(&DialogService::current(), &inputAnswer);
        QVERIFY(openDialog());
        // Destroys window and engine while both flows wait. The answers are checked straight
        // afterwards without waiting, so both flows must have been resumed before cleanup()
        // returns. The later cleanup by the test framework finds empty pointers and does nothing.
        cleanup();
        QVERIFY(actionAnswer.has_value());
        QCOMPARE(*actionAnswer, false);
        QVERIFY(inputAnswer.has_value());
        QCOMPARE(*inputAnswer, std::optional<QString>());
    }

    void withoutHostTheQuestionIsAnsweredAsCancelled() {
        QmlDialogService lonely;
        // Has to be registered before the call that warns. It also makes the warning a
        // requirement, because the test fails if no matching message arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no DialogHost"));
        auto task = awaitAction(&lonely, &actionAnswer);
        QTRY_VERIFY(actionAnswer.has_value());
        QCOMPARE(*actionAnswer, false);
    }
};

ZADIRAV_TEST_MAIN(TestDialogService)

} // namespace test_dialog_service

#include "test_dialog_service.moc"
