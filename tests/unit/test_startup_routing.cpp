/*
 * Starts the app's root QML without a visible window and checks which screen its home slot shows
 * as startup moves along. Each test sets the stored state and the login check delay first, then
 * builds a Root, because loading begins in its constructor. From there the route is splash, then
 * login, home or a notice, depending on what the local storage holds. Plain comparisons check what
 * must hold at once, and the waiting ones run the event loop until the next screen arrives.
 * Storage, style and delay are shared by the whole process, so they are reset before every test.
 */
#include "app/app_start.h"
#include "configs/custom_style.h"
#include "core/storages/local_storage.h"
#include "session/app_providers.h"
#include "test_registry.h"
#include "test_setup.h"

#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QtTest>
#include <memory>

namespace test_startup_routing {

using namespace std::chrono_literals;

namespace {

const QColor mirelo = QColor::fromRgba(0xFFFCB040);
const QColor kaviro = QColor::fromRgba(0xFFA32423);

// The application root, loaded offscreen as the app loads it.
class Root {
public:
    Root() {
        // The engine is prepared before the load, since the QML starts evaluating inside load().
        prepareEngine(m_engine);
        m_engine.load(QUrl(QStringLiteral("qrc:/Zadirav/app/Main.qml")));
    }
    bool loaded() const { return !m_engine.rootObjects().isEmpty(); }
    QObject* slot() const {
        // Precondition: loaded() is true. When loading fails the list of root objects is empty and
        // value(0) is null.
        return m_engine.rootObjects().value(0)->findChild<QObject*>(QStringLiteral("homeSlot"));
    }
    // The file the home slot shows, "" for the empty screen; only once it has loaded.
    QString shown() const {
        QObject* loader = slot();
        const QString file = loader->property("source").toUrl().fileName();
        // A Loader has its source set before its item exists. Until the item is there, a file such
        // as HomePage.qml comes back as "(loading HomePage.qml)", which equals none of the
        // expected names, so a waiting comparison keeps polling.
        const bool ready = loader->property("item").value<QObject*>() != nullptr;
        return file.isEmpty() || ready ? file
                                       : QStringLiteral("(loading ") + file + QLatin1Char(')');
    }
    QObject* dialogHost() const {
        auto* loader =
            m_engine.rootObjects().value(0)->findChild<QObject*>(QStringLiteral("dialogHost"));
        // Null until the dialog host has created its item, which is how a test sees that the
        // dialogs are not there yet.
        return loader->property("item").value<QObject*>();
    }
    QObject* inShown(const char* name) const {
        auto* item = slot()->property("item").value<QObject*>();
        return item ? item->findChild<QObject*>(QString::fromLatin1(name)) : nullptr;
    }

private:
    QQmlApplicationEngine m_engine;
};

const QString splash = QStringLiteral("FlashInitWidget.qml");
const QString login = QStringLiteral("LoginPageCheckUpdate.qml");
const QString home = QStringLiteral("HomePage.qml");

} // namespace

class TestStartupRouting : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareTestEnvironment(); }
    void init() {
        resetDevice();
        // CustomStyle is a single shared instance, so a test that applies style 2 would otherwise
        // pass its colours on to the next one.
        CustomStyle::instance().changeStyleMirelo();
        setCheckLoginDelay(100ms);
    }
    void cleanupTestCase() { resetDevice(); }

    void firstStartShowsSplashThenLogin() {
        QElapsedTimer timer;
        timer.start();
        Root root;
        QVERIFY(root.loaded());
        QCOMPARE(root.shown(), splash);
        QTRY_COMPARE(root.inShown("splashTitle")->property("text").toString(),
                     QStringLiteral("ZADIRAV AVE"));
        QCOMPARE(root.inShown("copyright")->property("text").toString(),
                 QStringLiteral("© RADAVOZ.ERO"));
        QTRY_COMPARE(root.shown(), login);
        // Ties the splash to the delay set in init(): the login may not appear before 100 ms have
        // passed. The timer starts before Root is built, so loading time counts too.
        QVERIFY(timer.elapsed() >= 100);
    }

    // The first frame carries only the splash; the dialogs follow while it is up.
    void dialogLayerLoadsAfterTheFirstFrame() {
        // Ten times the usual delay, so the splash is still up when the dialogs have arrived and
        // the last check runs.
        setCheckLoginDelay(1000ms);
        Root root;
        QCOMPARE(root.dialogHost(), nullptr);
        QTRY_VERIFY(root.dialogHost() != nullptr);
        QCOMPARE(root.shown(), splash);
    }

    void storedTokenLeadsHome() {
        localStorageProvider().setToken(QStringLiteral("expired-or-not"));
        Root root;
        QCOMPARE(root.shown(), splash);
        QTRY_COMPARE(root.shown(), home);
    }

    // A style stored as text is reset: the start ends on a screen that says so with a
    // button, which leads on to the login; never on an empty screen.
    void damagedSettingShowsANoticeWithAButton() {
        // The value is the text "2", not the integer 2. The stored type alone makes it damaged.
        localStorageProvider().writeText(LocalStorage::appStyle, QStringLiteral("2"));
        Root root;
        QTRY_COMPARE(root.shown(), QStringLiteral("StartNoticePage.qml"));
        auto* page = root.slot()->property("item").value<QObject*>();
        QVERIFY(page);
        auto* text = page->findChild<QObject*>(QStringLiteral("startNoticeText"));
        QVERIFY(text->property("text").toString().contains(QStringLiteral("kiểu giao diện")));
        auto* button = page->findChild<QObject*>(QStringLiteral("startNoticeButton"));
        QCOMPARE(button->property("text").toString(), QStringLiteral("Tiếp tục"));
        // Emits the button's signal directly, so no mouse position or visible window is needed.
        // The call returns false if the button has no such signal.
        QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
        QTRY_COMPARE(root.shown(), login);
    }

    void refreshShowsSplashAndAppliesStoredStyle() {
        // The delay has to outlast the colour change after the refresh: the splash must still be
        // showing once the background has turned.
        setCheckLoginDelay(600ms);
        Root root;
        QTRY_COMPARE(root.shown(), login);
        QCOMPARE(CustomStyle::instance().mainColor(), mirelo);

        // As the device setup does: store style 2, then log in.
        localStorageProvider().changeStyle(2);
        localStorageProvider().setToken(QStringLiteral("abc"));
        checkLoginProvider().refresh();
        // Compared without waiting, so refresh() must have put the splash back by the time it
        // returns.
        QCOMPARE(root.shown(), splash);
        // This points at the splash's own root item, so it is good to use only while the splash is
        // shown.
        QObject* background = root.slot()->property("item").value<QObject*>();
        QTRY_COMPARE(background->property("color").value<QColor>(), kaviro);
        QCOMPARE(root.shown(), splash);
        QTRY_COMPARE(root.shown(), home);
    }
};

ZADIRAV_TEST_MAIN(TestStartupRouting)

} // namespace test_startup_routing

#include "test_startup_routing.moc"
