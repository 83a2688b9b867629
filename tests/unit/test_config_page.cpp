/*
 * Exercises the restaurant configuration page without a window: the list streamed from the cloud
 * store, its keyword filter, the manual address form, the confirmation dialog, and what a save
 * leaves in local storage, ApiConfig and CustomStyle. Before every test and data row, init resets
 * the device, installs a new FakeCloud as the global store, selects style 1 and creates a fake
 * dialog service. A test then seeds documents or settings, acts through a provider or a
 * Config2Notifier, and reads the shared state back. Streams and providers deliver their values
 * later, through the event loop, so tests wait for them with the QTRY macros.
 */
#include "base/state/registry.h"
#include "configs/api_config.h"
#include "configs/custom_style.h"
#include "core/storages/local_storage.h"
#include "fake_cloud.h"
#include "fake_dialog_service.h"
#include "test_registry.h"
#include "test_setup.h"
#include "ui/pages/config/config_notifier.h"
#include "ui/pages/config/config_providers.h"
#include "ui/pages/config/config_providers_qml.h"
#include "ui/pages/config/restaurant_config_list_model.h"

#include <QSignalSpy>
#include <QtTest>

namespace test_config_page {

using namespace std::chrono_literals;

namespace {

// In lower case with a leading #, because QColor::name() returns that form and the tests compare
// strings.
const QString kaviroMain = QStringLiteral("#a32423");
const QString mireloMain = QStringLiteral("#fcb040");

// Builds a complete document and then applies extra on top: a null value removes the key, another
// value replaces or adds it. So {{"active", nullptr}} gives a document with no active field at
// all.
rec::Json configJson(const char* name, const rec::Json& extra = rec::Json::object()) {
    rec::Json data = {{"address", "1 Phố Huế"},
                      {"ip", "http://10.0.0.2/api"},
                      {"name", name},
                      {"order_online", true},
                      {"style", 1},
                      {"active", true}};
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        if (it.value().is_null())
            data.erase(it.key());
        else
            data[it.key()] = it.value();
    }
    return data;
}

// The same kind of configuration as a decoded record. is_local stays unset, which
// recordsAndTheirTextForms relies on when it expects null for it.
RestaurantConfigModel config(const QString& name, int style = 1, bool orderOnline = true) {
    RestaurantConfigModel c;
    c.address = QStringLiteral("45 Nguyễn Huệ");
    c.ip = QStringLiteral("http://10.0.0.5:8080/api");
    c.name = name;
    c.orderOnline = orderOnline;
    c.style = style;
    c.active = true;
    return c;
}

// Reduces records to their names, so that one comparison checks both which ones are there and
// their order.
QStringList names(const std::vector<RestaurantConfigModel>& configs) {
    QStringList out;
    for (const auto& c : configs)
        out << c.name;
    return out;
}

} // namespace

class TestConfigPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        prepareTestEnvironment();
        // A document put into the store is noticed at the next poll. Ten milliseconds keeps that
        // far below the five seconds that the QTRY macros wait by default.
        CloudWatch::pollInterval = 10ms;
    }

    // Runs before each data row as well, so rows cannot see one another's settings, documents or
    // dialogs.
    void init() {
        resetDevice();
        cloud = std::make_shared<FakeCloud>();
        setCloudStore(cloud);
        // CustomStyle outlives the single test, and an earlier one may have left the palette of
        // style 2 in place.
        CustomStyle::instance().updateStyle(1);
        dialogs = std::make_unique<FakeDialogService>();
    }

    // Destroys the fake before init creates the next. Assignment in init alone would construct the
    // new one while the old one still existed.
    void cleanup() { dialogs.reset(); }
    // Takes the fake out of the global slot; the cloud member still holds it until the test object
    // is gone.
    void cleanupTestCase() { setCloudStore(nullptr); }

    // The two flags treat absence differently. Without active a configuration is hidden, so "No
    // active flag" is not offered; without is_local it counts as not local, so "Active" is
    // offered.
    void offeredConfigsFollowTheFlags() {
        cloud->put(QStringLiteral("configs/a"), configJson("Active"));
        cloud->put(QStringLiteral("configs/b"),
                   configJson("No active flag", {{"active", nullptr}}));
        cloud->put(QStringLiteral("configs/c"), configJson("Inactive", {{"active", false}}));
        cloud->put(QStringLiteral("configs/d"), configJson("Local", {{"is_local", true}}));
        cloud->put(QStringLiteral("configs/e"), configJson("Not local", {{"is_local", false}}));
        cloud->put(QStringLiteral("configs/f"),
                   configJson("Null flags", {{"is_local", rec::Json()}}));
        const auto offered = offeredConfigs(cloud->collection(QStringLiteral("configs")));
        QCOMPARE(names(offered), (QStringList{"Active", "Not local", "Null flags"}));
    }

    // The keyword may stand anywhere in the name and in any letter case, but diacritics must
    // match: "phở" finds "Phở Hà Nội", while "pho" finds nothing.
    void keywordFilter_data() {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("empty passes all")
            << "" << QStringList{"Phở Hà Nội", "KAVIRO Lẩu", "Bún chả"};
        QTest::newRow("any letter case") << "kaVIro" << QStringList{"KAVIRO Lẩu"};
        QTest::newRow("diacritics match themselves") << "phở" << QStringList{"Phở Hà Nội"};
        QTest::newRow("no diacritics folding") << "pho" << QStringList{};
        // Case is ignored for accented letters too, not just for ASCII: Ẩ has to match ẩ.
        QTest::newRow("upper-case diacritics") << "LẨU" << QStringList{"KAVIRO Lẩu"};
        // The address of all three configurations contains "Nguyễn", so a filter that also
        // searched addresses would return them all.
        QTest::newRow("only the name") << "nguyễn" << QStringList{};
    }
    void keywordFilter() {
        QFETCH(QString, keyword);
        QFETCH(QStringList, expected);
        const std::vector<RestaurantConfigModel> all = {config(QStringLiteral("Phở Hà Nội")),
                                                        config(QStringLiteral("KAVIRO Lẩu")),
                                                        config(QStringLiteral("Bún chả"))};
        QCOMPARE(names(filterByKeyword(all, keyword)), expected);
    }

    void listFollowsTheStreamAndTheKeyword() {
        cloud->put(QStringLiteral("configs/a"), configJson("Phở Hà Nội"));
        cloud->put(QStringLiteral("configs/b"),
                   configJson("Kaviro Lẩu", {{"order_online", false}}));
        RestaurantConfigsStream& stream = restaurantConfigsProvider();
        RestaurantConfigListModel list;
        list.setSource(&stream);
        // The documents arrive with the first poll, so the rows can be checked once the stream has
        // data.
        QTRY_VERIFY(stream.hasData());
        QCOMPARE(list.count(), 2);
        QCOMPARE(list.data(list.index(1), RestaurantConfigListModel::NameRole).toString(),
                 QStringLiteral("Kaviro Lẩu"));
        QCOMPARE(list.data(list.index(1), RestaurantConfigListModel::OrderOnlineRole).toBool(),
                 false);

        list.setKeyword(QStringLiteral("LẨU"));
        // Compared without waiting: setKeyword has to filter the rows already loaded at once, not
        // at the next poll.
        QCOMPARE(list.count(), 1);
        QCOMPARE(list.configAt(0)->name, QStringLiteral("Kaviro Lẩu"));

        // A change in the cloud store reaches the open list.
        cloud->put(QStringLiteral("configs/c"), configJson("Lẩu Thái"));
        // The keyword is still set, so the new document is filtered as well. Three documents are
        // stored, and the two with "Lẩu" in their name are shown.
        QTRY_COMPARE(list.count(), 2);
    }

    void emptyOrAllHiddenGivesAnEmptyList() {
        cloud->put(QStringLiteral("configs/a"), configJson("Local", {{"is_local", true}}));
        RestaurantConfigsStream& stream = restaurantConfigsProvider();
        QTRY_VERIFY(stream.hasData());
        // Hidden documents lead to data with no entries, not to an error or to lasting loading, so
        // the page can tell "nothing to offer" from a failure.
        QVERIFY(stream.value()->empty());
    }

    void documentThatDoesNotFitIsAnErrorUntilRepaired() {
        cloud->put(QStringLiteral("configs/a"), configJson("Phở"));
        // The style is a string here where the record needs a number. That one document puts the
        // whole stream in error, although configs/a fits.
        cloud->put(QStringLiteral("configs/b"), configJson("Broken", {{"style", "2"}}));
        RestaurantConfigsStream& stream = restaurantConfigsProvider();
        QTRY_VERIFY(stream.hasError());
        // No partial list is handed out beside the error.
        QVERIFY(!stream.value());
        cloud->put(QStringLiteral("configs/b"), configJson("Repaired", {{"style", 2}}));
        // There is no refresh() here: polling goes on after a decoding error, and the next good
        // read replaces it.
        QTRY_VERIFY(stream.hasData());
        QCOMPARE(names(*stream.value()), (QStringList{"Phở", "Repaired"}));
    }

    void storeFailureIsAnErrorAndRetrySubscribesAgain() {
        cloud->failing = true;
        RestaurantConfigsStream& stream = restaurantConfigsProvider();
        QTRY_VERIFY(stream.hasError());
        cloud->failing = false;
        cloud->put(QStringLiteral("configs/a"), configJson("Phở"));
        // After a failed read the test subscribes again by hand, in contrast to the document that
        // does not fit, where the running stream recovers by itself.
        stream.refresh();
        // Checked before the event loop runs, so refresh() itself must move the stream from error
        // to loading.
        QVERIFY(stream.isLoading());
        QTRY_VERIFY(stream.hasData());
        QCOMPARE(stream.value()->size(), std::size_t(1));
    }

    void initLoadsTheStoredSettings() {
        localStorageProvider().setApiUrl(QStringLiteral("http://10.0.0.7/api"));
        localStorageProvider().changeStyle(2);
        localStorageProvider().setEnableOrderOnline(true);
        Config2Notifier notifier;
        // Set before init() to show that loading the stored settings leaves the keyword and the
        // chosen page type alone.
        notifier.changeKeyword(QStringLiteral("phở"));
        notifier.changeTypeConfig();
        // init() is a coroutine; waitFor runs an event loop until it ends, so the state can be
        // compared straight after.
        QCoro::waitFor(notifier.init());
        ConfigState expected;
        expected.keyword = QStringLiteral("phở");
        expected.apiUrl = QStringLiteral("http://10.0.0.7/api");
        expected.styleIdSelected = 2;
        expected.styleIds = {1, 2};
        expected.enableOrderOnline = true;
        // A new state starts as chose, so the single changeTypeConfig() above has switched it to
        // manual.
        expected.typeConfig = TypeConfigPage::manual;
        QCOMPARE(notifier.state(), expected);
        QCOMPARE(notifier.orderOnlineText(), QStringLiteral("Đang BẬT tạo đơn bàn online"));
        notifier.changeEnableOrderOnline(false);
        // The text follows the state directly; nothing has to be saved first.
        QCOMPARE(notifier.orderOnlineText(), QStringLiteral("Đang TẮT tạo đơn bàn online"));
    }

    void manualSaveForgetsTheReadyMadeConfiguration() {
        // A remembered configuration is stored first, so that its removal by the manual save can
        // be seen.
        localStorageProvider().setRestaurantConfig(config(QStringLiteral("Phở")));
        Config2Notifier notifier;
        notifier.changeStyleSelect(2);
        notifier.changeEnableOrderOnline(true);
        QSignalSpy closed(&notifier, &Config2Notifier::closeRequested);
        QVERIFY(notifier.saveManual(QStringLiteral("  http://10.0.0.9:80/api/ \n")));

        QCOMPARE(localStorageProvider().getApiUrl(), QStringLiteral("http://10.0.0.9:80/api"));
        // The save also updates the addresses in ApiConfig at once, built as the stored address
        // plus "/v1/login".
        QCOMPARE(ApiConfig::login, QStringLiteral("http://10.0.0.9:80/api/v1/login"));
        QCOMPARE(localStorageProvider().getStyle(), 2);
        QCOMPARE(CustomStyle::instance().mainColor().name(), kaviroMain);
        QVERIFY(localStorageProvider().getEnableOrderOnline());
        // Checks the raw text as well as the decoded value: the key has to be gone, not merely
        // hold something that reads as no configuration.
        QVERIFY(!localStorageProvider().readText(LocalStorage::restaurantConfig));
        QVERIFY(!localStorageProvider().getRestaurantConfig());
        QCOMPARE(dialogs->snackBars, QStringList{QStringLiteral("Thiết lập đã được lưu!")});
        QCOMPARE(closed.count(), 1);

        auto& remembered = restaurantConfigProvider();
        QTRY_VERIFY(remembered.hasData());
        // Two levels: value() points to an optional. The provider has delivered its answer, and
        // that answer is that no configuration is remembered.
        QVERIFY(!*remembered.value());
    }

    // A row with an empty stored column must be refused with the given message; an accepted row
    // has an empty message. Where an address has more than one flaw, the row also fixes which one
    // is reported.
    void addressIsCheckedAsTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::addColumn<QString>("message");
        const QString example = QStringLiteral("http://192.168.1.10:8080/api");
        const QString needsPath =
            QStringLiteral("Địa chỉ cần có đường dẫn sau máy chủ, ví dụ ") + example;
        const QString badHost = QStringLiteral("Tên hoặc địa chỉ IP của máy chủ không hợp lệ");
        const QString badPort = QStringLiteral("Cổng phải là số từ 1 đến 65535");
        const QString badScheme = QStringLiteral("Địa chỉ phải bắt đầu bằng http:// hoặc https://");
        const QString badCharacters =
            QStringLiteral("Địa chỉ có ký tự không dùng được (dấu cách, ?, #, @)");
        QTest::newRow("host, port and path") << example << example << "";
        QTest::newRow("https host name") << "https://pos.quan.vn/api/v2"
                                         << "https://pos.quan.vn/api/v2"
                                         << "";
        // The brackets keep the colons of the IPv6 address apart from the one before the port.
        QTest::newRow("IPv6 with port") << "http://[fe80::1]:8080/api"
                                        << "http://[fe80::1]:8080/api"
                                        << "";
        QTest::newRow("trailing slash dropped") << "http://10.0.0.2:8080/api/"
                                                << "http://10.0.0.2:8080/api"
                                                << "";
        QTest::newRow("several trailing slashes") << "http://10.0.0.2/api///"
                                                  << "http://10.0.0.2/api"
                                                  << "";
        // Outer blanks are removed and the scheme is written in lower case before the address is
        // stored.
        QTest::newRow("blanks and scheme case") << "  HTTP://10.0.0.2/api \n"
                                                << "http://10.0.0.2/api"
                                                << "";
        QTest::newRow("empty") << "   "
                               << ""
                               << QStringLiteral("Chưa nhập địa chỉ máy chủ, ví dụ ") + example;
        // The text has blanks too, but the missing scheme is what gets reported.
        QTest::newRow("not an address") << "not a url at all"
                                        << "" << badScheme;
        QTest::newRow("no scheme") << "192.168.1.10:8080/api"
                                   << "" << badScheme;
        QTest::newRow("other scheme") << "ftp://10.0.0.2/api"
                                      << "" << badScheme;
        QTest::newRow("no path") << "http://192.168.1.10:8080"
                                 << "" << needsPath;
        // A lone slash is no path: trailing slashes do not count, so nothing is left after the
        // port.
        QTest::newRow("only a slash as path") << "http://192.168.1.10:8080/"
                                              << "" << needsPath;
        QTest::newRow("no host") << "http:///api"
                                 << "" << badHost;
        // A blank inside the host is reported as an unusable character, not as a bad host name.
        QTest::newRow("host with a blank") << "http://10.0.0 .2/api"
                                           << "" << badCharacters;
        QTest::newRow("query") << "http://10.0.0.2/api?x=1"
                               << "" << badCharacters;
        QTest::newRow("user in address") << "http://admin@10.0.0.2/api"
                                         << "" << badCharacters;
        QTest::newRow("bad host") << "http://bad_host!/api"
                                  << "" << badHost;
        // A colon with nothing after it is refused rather than read as the default port.
        QTest::newRow("port empty") << "http://10.0.0.2:/api"
                                    << "" << badPort;
        // With the row for 65536 this marks the limits: both values lie just outside the range 1
        // to 65535.
        QTest::newRow("port zero") << "http://10.0.0.2:0/api"
                                   << "" << badPort;
        QTest::newRow("port too big") << "http://10.0.0.2:65536/api"
                                      << "" << badPort;
        QTest::newRow("port not a number") << "http://10.0.0.2:80a/api"
                                           << "" << badPort;
    }
    void addressIsCheckedAsTyped() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        QCOMPARE(Config2Notifier::apiUrlError(typed), message);
        // A known earlier address makes a refusal visible: it must still be stored afterwards.
        localStorageProvider().setApiUrl(QStringLiteral("http://old/api"));
        Config2Notifier notifier;
        QSignalSpy closed(&notifier, &Config2Notifier::closeRequested);
        // saveManual returns whether it saved, and the page is asked to close in just those cases,
        // as the signal count below checks.
        QCOMPARE(notifier.saveManual(typed), !stored.isEmpty());
        QCOMPARE(localStorageProvider().getApiUrl(),
                 stored.isEmpty() ? QStringLiteral("http://old/api") : stored);
        QCOMPARE(closed.count(), stored.isEmpty() ? 0 : 1);
        if (!stored.isEmpty())
            QCOMPARE(ApiConfig::login, stored + QStringLiteral("/v1/login"));
    }

    void withoutCloudTheFormIsTheOnlyWay() {
        setCloudStore(nullptr);
        Config2Notifier notifier;
        QVERIFY(!notifier.listOffered());
        QVERIFY(notifier.manual());
        // The switch has no effect without a store: there is no list to go to, so the form stays.
        notifier.changeTypeConfig();
        QVERIFY(notifier.manual());
        setCloudStore(cloud);
        // A second notifier, created with the store installed, offers the list and starts there
        // rather than on the form.
        Config2Notifier withCloud;
        QVERIFY(withCloud.listOffered());
        QVERIFY(!withCloud.manual());
    }

    // saveConfigs stores the address as it is given, without the check that makes saveManual
    // refuse an empty one.
    void manualSaveKeepsAnEmptyAddress() {
        localStorageProvider().setApiUrl(QStringLiteral("http://old/api"));
        Config2Notifier notifier;
        QCoro::waitFor(notifier.saveConfigs(QString()));
        // "absent" tells a missing key from a stored empty text; a default of "" would hide the
        // difference.
        QCOMPARE(localStorageProvider()
                     .readText(LocalStorage::apiUrlConfig)
                     .value_or(QStringLiteral("absent")),
                 QString());
        QCOMPARE(ApiConfig::baseUrl, QString());
    }

    void confirmingAppliesTheStyleAtOnce_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("mainColor");
        QTest::newRow("Kaviro") << 2 << kaviroMain;
        // Style 3 is unknown, so the palette of style 1 is shown, yet the id that gets stored is
        // still 3.
        QTest::newRow("any other is Mirelo") << 3 << mireloMain;
    }
    void confirmingAppliesTheStyleAtOnce() {
        QFETCH(int, style);
        QFETCH(QString, mainColor);
        // Starts from the palette that is not expected, so the colour check cannot pass unless
        // confirming changes it: a row with 2 starts from 1, the row with 3 starts from 2.
        CustomStyle::instance().updateStyle(style == 2 ? 1 : 2);
        const RestaurantConfigModel chosen = config(QStringLiteral("Kaviro Lẩu"), style, false);
        Config2Notifier notifier;
        QSignalSpy closed(&notifier, &Config2Notifier::closeRequested);
        // The answer is queued before the call, because confirmConfig waits for the dialog inside
        // waitFor and the test cannot step in there.
        dialogs->actionAnswers = {true};
        QCoro::waitFor(notifier.confirmConfig(chosen));

        QCOMPARE(dialogs->confirmActions.size(), 1);
        QCOMPARE(dialogs->confirmActions[0].title, QStringLiteral("Thông tin cấu hình"));
        // The whole body is compared, including the line break and twelve blanks at its end; the
        // literal is merely split in two.
        QCOMPARE(
            dialogs->confirmActions[0].body,
            QStringLiteral(
                "🏠 Kaviro Lẩu\n\n⛳︎ 45 Nguyễn Huệ\n\n🌐 KHÔNG bán online\n        "
                "    "));
        QCOMPARE(CustomStyle::instance().mainColor().name(), mainColor);
        QCOMPARE(localStorageProvider().getStyle(), style);
        QCOMPARE(localStorageProvider().getApiUrl(), chosen.ip);
        QCOMPARE(ApiConfig::baseUrl, chosen.ip);
        QVERIFY(!localStorageProvider().getEnableOrderOnline());
        QCOMPARE(localStorageProvider().getRestaurantConfig(), std::optional(chosen));
        QCOMPARE(dialogs->snackBars, QStringList{QStringLiteral("Thiết lập đã được lưu!")});
        QCOMPARE(closed.count(), 1);
        // After saving, the notifier is back in its default state, with nothing of the chosen
        // configuration kept in it.
        QCOMPARE(notifier.state(), ConfigState{});

        auto& remembered = restaurantConfigProvider();
        QTRY_VERIFY(remembered.hasData());
        // The provider must hand out the newly stored record in full, not just report that one
        // exists.
        QCOMPARE(*remembered.value(), std::optional(chosen));
    }

    void cancellingTheConfirmationChangesNothing() {
        Config2Notifier notifier;
        QSignalSpy closed(&notifier, &Config2Notifier::closeRequested);
        dialogs->actionAnswers = {false};
        // The offered configuration has style 2, so a stored style of 1 afterwards shows that
        // nothing was applied.
        QCoro::waitFor(notifier.confirmConfig(config(QStringLiteral("Phở"), 2)));
        QVERIFY(!localStorageProvider().getRestaurantConfig());
        QCOMPARE(localStorageProvider().getStyle(), 1);
        QVERIFY(dialogs->snackBars.isEmpty());
        QCOMPARE(closed.count(), 0);
    }

    // Three kinds of damage: text that is no JSON, an object without a required field, and valid
    // JSON of the wrong shape.
    void damagedRememberedConfigurationIsAnError_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("not JSON") << "{oops";
        QTest::newRow("missing name")
            << R"({"address":"a","ip":"b","order_online":true,"style":1})";
        QTest::newRow("a list") << "[]";
    }
    void damagedRememberedConfigurationIsAnError() {
        QFETCH(QString, stored);
        // Written as raw text, since the typed setter takes a record and could not produce such
        // content.
        localStorageProvider().writeText(LocalStorage::restaurantConfig, stored);
        // The direct read throws, and the provider below turns the same failure into its error
        // state instead of treating it as nothing remembered.
        QVERIFY_THROWS_EXCEPTION(rec::DecodeError, localStorageProvider().getRestaurantConfig());
        auto& remembered = restaurantConfigProvider();
        QTRY_VERIFY(remembered.hasError());
        // Nothing repairs or removes it.
        QCOMPARE(localStorageProvider().readText(LocalStorage::restaurantConfig),
                 std::optional(stored));
    }

    void recordsAndTheirTextForms() {
        RestaurantConfigModel c = config(QStringLiteral("Phở"));
        // An unset optional field is written as null rather than left out, as the expected text
        // shows for active and is_local.
        c.active.reset();
        QCOMPARE(QString::fromStdString(rec::encode(c).dump()),
                 QStringLiteral(
                     R"({"address":"45 Nguyễn Huệ","ip":"http://10.0.0.5:8080/api","name":"Phở",)"
                     R"("order_online":true,"style":1,"is_local":null,"active":null})"));
        // The way back: null has to be read as unset again, or the records would differ.
        QCOMPARE(rec::fromJson<RestaurantConfigModel>(rec::encode(c)), c);
        // The string "true" is not accepted for a bool; the field must hold a JSON bool.
        QVERIFY_THROWS_EXCEPTION(rec::DecodeError, rec::fromJson<RestaurantConfigModel>(configJson(
                                                       "x", {{"order_online", "true"}})));
        // The text form carries the type name, whereas JSON holds the bare value: compare
        // "TypeConfigPage.manual" here with "chose" below.
        QCOMPARE(rec::text(ConfigPageState::loading), QStringLiteral("ConfigPageState.loading"));
        QCOMPARE(rec::text(TypeConfigPage::manual), QStringLiteral("TypeConfigPage.manual"));
        QCOMPARE(QString::fromStdString(rec::encode(ConfigState{}).dump()),
                 QStringLiteral(
                     R"({"keyword":"","page_state":"normal","api_url":"","style_id_selected":1,)"
                     R"("style_ids":[],"enable_order_online":false,"type_config":"chose"})"));
        QCOMPARE(Config2Notifier::styleLabel(1), QStringLiteral("Mirelo quán mộc"));
        QCOMPARE(Config2Notifier::styleLabel(2), QStringLiteral("Kaviro - Lẩu hấp thuỷ nhiệt"));
        // An unknown id gets the label of style 1, in line with the palette that such an id
        // selects.
        QCOMPARE(Config2Notifier::styleLabel(7), QStringLiteral("Mirelo quán mộc"));
    }

    void everyOpeningStartsAfresh() {
        ConfigProviders providers;
        Config2Notifier* first = providers.openConfig();
        first->changeTypeConfig();
        first->changeKeyword(QStringLiteral("phở"));
        // A QPointer turns null when its object is destroyed, so the old notifier can be watched
        // without keeping it alive.
        QPointer<Config2Notifier> old(first);
        providers.closeConfig();
        Config2Notifier* second = providers.openConfig();
        // The page type and keyword set on the first notifier must not show up in the second.
        QCOMPARE(second->state(), ConfigState{});
        // Waits instead of checking at once, so the old notifier may also be deleted later, from
        // the event loop.
        QTRY_VERIFY(!old);
    }

private:
    // Shared with the global store, so a test can add documents or switch on failing while a
    // stream is reading from it.
    std::shared_ptr<FakeCloud> cloud;
    // Holds the queued answers and records the dialogs and snack bars that the tests look at.
    std::unique_ptr<FakeDialogService> dialogs;
};

ZADIRAV_TEST_GUILESS_MAIN(TestConfigPage)

} // namespace test_config_page

#include "test_config_page.moc"
