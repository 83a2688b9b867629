/*
 * Runs the setup page inside a real QML window and checks what it shows for given documents in a
 * fake cloud store. A test puts documents under configs/, loads the page, waits for the search
 * field to appear, may type a keyword, and then reads the list, the empty view or the notifier
 * behind them. The store has to be installed before the page loads, and the engine goes away
 * before the store does.
 */
#include "app/app_start.h"
#include "fake_cloud.h"
#include "test_registry.h"
#include "test_setup.h"
#include "ui/pages/config/config_notifier.h"

#include <QKeyEvent>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

namespace test_config_page_view {

using namespace std::chrono_literals;

namespace {

// Documents are active by default; the rows about the empty view pass false to get one that should
// not be offered.
rec::Json configJson(const char* name, bool active = true) {
    return {{"address", "1 Phố Huế"},
            {"ip", "http://10.0.0.2/api"},
            {"name", name},
            {"order_online", true},
            {"style", 1},
            {"active", active}};
}

} // namespace

// The setup screen's list as the waiter sees it, over an in-memory cloud store.
class TestConfigPageView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        prepareTestEnvironment();
        // Set once, before a page is loaded, so that polling takes far less time than the five
        // seconds a QTRY check waits by default.
        CloudWatch::pollInterval = 10ms;
    }

    void init() {
        resetDevice();
        cloud = std::make_shared<FakeCloud>();
        setCloudStore(cloud);
        engine = std::make_unique<QQmlApplicationEngine>();
        prepareEngine(*engine);
    }

    void cleanup() {
        // Destroying the engine takes the loaded window and page with it, so no page is left when
        // the store is withdrawn. The raw window pointer is stale from here until the next load().
        engine.reset();
        setCloudStore(nullptr);
    }

    void nothingToOfferShowsTheEmptyView_data() {
        QTest::addColumn<bool>("withConfigs");
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty collection") << false << "";
        QTest::newRow("only inactive ones") << true << "";
        QTest::newRow("keyword matches no name") << true << "xyz";
    }
    void nothingToOfferShowsTheEmptyView() {
        QFETCH(bool, withConfigs);
        QFETCH(QString, typed);
        if (withConfigs) {
            // The inactive document goes in for both rows that have configs. The keyword row adds
            // an active one as well, so there the view is empty because of "xyz" and not because
            // nothing could be offered.
            cloud->put(QStringLiteral("configs/a"), configJson("Phở", false));
            if (!typed.isEmpty())
                cloud->put(QStringLiteral("configs/b"), configJson("Bún chả"));
        }
        QQuickItem* page = load();
        QVERIFY(page);
        QQuickItem* search = nullptr;
        // The lookup is repeated inside the condition because the field may not exist, or not be
        // visible, right after loading.
        QTRY_VERIFY((search = page->findChild<QQuickItem*>(QStringLiteral("searchField"))) &&
                    search->isVisible());
        if (!typed.isEmpty())
            type(search, typed);
        auto* empty = page->findChild<QQuickItem*>(QStringLiteral("configsEmpty"));
        QVERIFY(empty);
        QTRY_VERIFY(empty->isVisible());
        QCOMPARE(empty->property("text").toString(), QStringLiteral("Không có nhà hàng nào"));
        QVERIFY(!page->findChild<QQuickItem*>(QStringLiteral("configsList"))->isVisible());
    }

    void keywordIsTrimmedAndMatchesAnyCase() {
        cloud->put(QStringLiteral("configs/a"), configJson("Phở Hà Nội"));
        cloud->put(QStringLiteral("configs/b"), configJson("Kaviro Lẩu"));
        QQuickItem* page = load();
        QQuickItem* search = nullptr;
        QTRY_VERIFY((search = page->findChild<QQuickItem*>(QStringLiteral("searchField"))) &&
                    search->isVisible());
        auto* list = page->findChild<QQuickItem*>(QStringLiteral("configsList"));
        QTRY_COMPARE(list->property("count").toInt(), 2);
        // The blanks around the keyword must go while its capitals stay: "  LẨU " is kept as "LẨU"
        // and still matches "Kaviro Lẩu", taking the count from 2 to 1.
        type(search, QStringLiteral("  LẨU "));
        auto* notifier = page->property("notifier").value<Config2Notifier*>();
        QCOMPARE(notifier->keyword(), QStringLiteral("LẨU"));
        QTRY_COMPARE(list->property("count").toInt(), 1);
    }

private:
    QQuickItem* load() {
        engine->loadData(
            QByteArrayLiteral("import QtQuick\nimport QtQuick.Window\nimport Zadirav\n"
                              "Window { width: 1000; height: 700; visible: true\n"
                              "  ConfigPage { objectName: \"page\"; anchors.fill: parent } }"));
        if (engine->rootObjects().isEmpty())
            return nullptr;
        // The engine owns its root objects, so this pointer is borrowed. A null result from load()
        // means that the QML produced no root object or that it holds no item called "page".
        window = qobject_cast<QQuickWindow*>(engine->rootObjects().first());
        return window->findChild<QQuickItem*>(QStringLiteral("page"));
    }

    // Types into the field of a TextFieldSimpleWidget as a waiter would.
    void type(QQuickItem* widget, const QString& text) {
        QQuickItem* field = nullptr;
        for (QQuickItem* child : widget->childItems()) {
            if (child->inherits("QQuickTextInput"))
                field = child;
        }
        QVERIFY(field);
        field->forceActiveFocus();
        for (const QChar c : text) {
            // Key code 0 is enough because the character travels as the event's text, which also
            // covers letters without a key of their own. Events are sent, not posted, so they have
            // been delivered when type() returns.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(window, &press);
            QCoreApplication::sendEvent(window, &release);
        }
    }

    std::shared_ptr<FakeCloud> cloud;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = nullptr;
};

ZADIRAV_TEST_MAIN(TestConfigPageView)

} // namespace test_config_page_view

#include "test_config_page_view.moc"
