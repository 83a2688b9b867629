/*
 * Runs the waiter's sign-in against fakes and checks what goes over HTTP, what ends up in storage
 * and what the login screen shows, then does the same for a configuration that arrives by push.
 * The providers, storage and ApiConfig are reached through globals, so init() resets them and
 * installs new fakes before a test runs. A typical test builds a LoginViewModel, types
 * credentials, queues a reply in `rest`, waits for onLogin() and then reads the provider state,
 * the storage and the recorded dialogs. The view model has to exist before anything is typed,
 * because building one clears the fields.
 */
#include "configs/api_config.h"
#include "configs/app_config.h"
#include "configs/custom_style.h"
#include "core/network/app_helper.h"
#include "core/network/rest_client.h"
#include "core/services/firebase_message_service.h"
#include "core/services/local_network_service.h"
#include "core/services/ping_or_connect.h"
#include "core/storages/local_storage.h"
#include "fake_cloud.h"
#include "fake_dialog_service.h"
#include "fake_push.h"
#include "fake_transport.h"
#include "fixed_pinger.h"
#include "local_http_server.h"
#include "session/app_providers.h"
#include "test_registry.h"
#include "test_setup.h"
#include "ui/pages/login/login_notifier.h"
#include "ui/pages/login/login_view_model.h"

#include <QSignalSpy>
#include <QtTest>

namespace test_login {

using namespace std::chrono_literals;

namespace {

// The demo waiter's answer as the server sends it.
const QByteArray loginAnswer =
    R"({"status":200,"message":"ok","data":{"id":3,"name":"An"},"token":"tok-123","restaurant":{"id":7,"name":"Quán Mộc","address":"12 Lý"},"waiter_id":3})";
const QString emptyField = QStringLiteral("Không được bỏ trống");
// Main colours expected for style 2 and, below it, style 1. They are compared with QColor::name(),
// which gives lower-case #rrggbb, so they must be written in lower case.
const QString kaviroMain = QStringLiteral("#a32423");
const QString mireloMain = QStringLiteral("#fcb040");

// Fills the fields through the notifier, as the screen is not needed for it. Call it after
// building a LoginViewModel, or the new screen wipes the values.
void typeLogin(const QString& email, const QString& password) {
    loginProvider().changeEmail(email);
    loginProvider().changePassword(password);
}

// Blocks in an event loop until the whole login coroutine has ended, so the assertions after it
// see the final state and not one from the middle of the request.
void runLogin() {
    QCoro::waitFor(loginProvider().onLogin());
}

// Gives the answer of the login check, waiting for it if it is still running. A check that ends in
// an exception leaves `result` at false, so callers can't tell a failed check from a negative one.
bool checkLogin() {
    bool result = false;
    // The coroutine captures `result` by reference. That holds because waitFor() returns after the
    // coroutine has finished, while both the lambda and the local are still alive.
    QCoro::waitFor([&]() -> QCoro::Task<> {
        try {
            result = co_await checkLoginProvider().future();
        } catch (...) {
        }
    }());
    return result;
}

QByteArray dump(const rec::Json& value) {
    return QByteArray::fromStdString(value.dump());
}

// The value must be a JSON string: get<std::string>() throws on null or a number, so a missing key
// ends the test instead of comparing as empty text.
QString text(const rec::Json& value) {
    return QString::fromStdString(value.get<std::string>());
}

} // namespace

// Qt Test calls the private slots by name: initTestCase() and cleanupTestCase() once around the
// whole class, init() and cleanup() around a test function and around each row of its _data table.
class TestLogin : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        prepareTestEnvironment();
        // With no delay, the login check that several tests await does not slow them down.
        setCheckLoginDelay(0ms);
    }

    // Rows of a data table also start from here, so one row can't see requests, dialogs or
    // settings left by the row before it.
    void init() {
        resetDevice();
        rest = std::make_shared<FakeTransport>();
        restClient().setTransport(rest);
        // Firebase messages get a transport of their own. Otherwise their requests would be
        // counted in rest->calls, whose size and first entry the tests check.
        alerts = std::make_shared<FakeTransport>();
        FirebaseMessageService::setTransport(alerts);
        FirebaseMessageService::setSettings(
            MessagingSettings{QStringLiteral("http://push/send"), QStringLiteral("k")});
        cloud = std::make_shared<FakeCloud>();
        setCloudStore(cloud);
        push = std::make_shared<FakePush>();
        setPushMessaging(push);
        pinger = std::make_shared<FixedPinger>();
        LocalNetworkService::setPinger(pinger);
        // The address is kept in two places, the storage and ApiConfig, and both must agree at the
        // start: the tests expect requests at this base plus /v1/login, and compare the stored one
        // after a remote configuration.
        localStorageProvider().setApiUrl(QStringLiteral("http://server:8080/api"));
        ApiConfig::changeApi(QStringLiteral("http://server:8080/api"));
        // The style lives in a singleton that outlasts a test, so style 1 is put back after a
        // remoteConfiguration row has switched to style 2.
        CustomStyle::instance().updateStyle(1);
        dialogs = std::make_unique<FakeDialogService>();
    }

    void cleanup() {
        // Reset here and not at the end of the test that sets it, because a failed QVERIFY returns
        // from the test at once, while cleanup() still runs.
        isAndroid = false;
        dialogs.reset();
    }

    // The globals outlive this object, so the fakes installed by init() are taken out again. For
    // the REST client a null transport means the real network, as signsInWhenTheServerDropsPings()
    // uses it.
    void cleanupTestCase() {
        restClient().setTransport(nullptr);
        FirebaseMessageService::setTransport(nullptr);
        FirebaseMessageService::setSettings(std::nullopt);
        setCloudStore(nullptr);
        setPushMessaging(nullptr);
        LocalNetworkService::setPinger(nullptr);
    }

    void blankFieldsShowTheMessageAndSendNothing_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("errorEmail");
        QTest::addColumn<QString>("errorPassword");
        QTest::newRow("no e-mail") << ""
                                   << "123456" << emptyField << "";
        // Three blanks count as an empty password, so the check looks at the trimmed text.
        QTest::newRow("password of blanks") << "waiter1"
                                            << "   "
                                            << "" << emptyField;
        QTest::newRow("both blank") << "  "
                                    << "" << emptyField << emptyField;
    }
    // The two fields are judged independently: a row with one blank field gets one message, and a
    // row with two gets both. The event stays normal, which means the login stopped before the
    // processing dialog and the request.
    void blankFieldsShowTheMessageAndSendNothing() {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, errorEmail);
        QFETCH(QString, errorPassword);
        LoginViewModel screen;
        loginProvider().changeEmail(email);
        loginProvider().changePassword(password);
        runLogin();
        QCOMPARE(loginProvider().errorEmail(), errorEmail);
        QCOMPARE(loginProvider().errorPassword(), errorPassword);
        QCOMPARE(loginProvider().state().event, LoginEvent::normal);
        QVERIFY(rest->calls.isEmpty());
        QVERIFY(dialogs->processingMessages.isEmpty());
    }

    // Blanks and a tab around the typed values must not reach the server. The body is compared as
    // bytes, which also pins the order email, password, role and the lack of spaces between them.
    void sendsTrimmedCredentialsInOrder() {
        typeLogin(QStringLiteral("  waiter@zadirav.vn \t"), QStringLiteral(" 123456 "));
        rest->answers = {FakeTransport::reply(200, loginAnswer)};
        runLogin();
        QCOMPARE(rest->calls.size(), 1);
        QCOMPARE(rest->calls[0].method, QByteArray("POST"));
        QCOMPARE(rest->calls[0].url, QStringLiteral("http://server:8080/api/v1/login"));
        QCOMPARE(rest->calls[0].body,
                 QByteArray(R"({"email":"waiter@zadirav.vn","password":"123456","role":5})"));
    }

    void successStoresTheLoginAndResetsTheOrderType() {
        // Starts from 1 so that the 2 expected below proves a reset and not a value that was there
        // already.
        localStorageProvider().setTypeOrderWaiter(1);
        // Completes one login check before signing in. Its negative answer must not survive: after
        // the login the provider is loading again and then answers true.
        QVERIFY(!checkLogin());
        LoginViewModel screen;
        typeLogin(QStringLiteral("waiter1"), QStringLiteral("123456"));
        rest->answers = {FakeTransport::reply(200, loginAnswer)};
        runLogin();

        QCOMPARE(loginProvider().state().event, LoginEvent::success);
        QCOMPARE(localStorageProvider().getToken(), QStringLiteral("tok-123"));
        const auto stored = localStorageProvider().getDataLogin();
        QVERIFY(stored);
        // The stored record is compared with the server's answer decoded afresh, so a field lost
        // on the way into storage or back out of it shows up here.
        QCOMPARE(*stored, rec::fromJsonText<LoginRepository>(QString::fromUtf8(loginAnswer)));
        QCOMPARE(AppHelper::token, QStringLiteral("tok-123"));
        QCOMPARE(AppHelper::typeOrder, 2);
        QCOMPARE(localStorageProvider().getTypeOrderWaiter(), 2);
        // The screen showed the processing dialog, closed it and re-ran the login check.
        QCOMPARE(dialogs->processingMessages, QStringList{QStringLiteral("Đang xác thực")});
        QVERIFY(!dialogs->processingShown);
        QVERIFY(dialogs->messages.isEmpty());
        // onLogin() has returned but the check it caused is still pending; the next line waits for
        // it. Swapping the two lines would make this one fail.
        QVERIFY(checkLoginProvider().isLoading());
        QVERIFY(checkLogin());
    }

    void successRecordNeverHoldsTheTokenOrPassword() {
        isAndroid = true;
        // An unusual password, so that finding it in a written document can't be a coincidence, as
        // it might be with 123456.
        typeLogin(QStringLiteral("waiter1"), QStringLiteral("s3cret-pw"));
        rest->answers = {FakeTransport::reply(200, loginAnswer)};
        runLogin();
        // The record goes under the restaurant the device knew when the answer arrived.
        const auto logPath = [this] {
            // Gives the first written path under /logs/, or an empty text while there is none,
            // which lets the caller poll for it.
            for (const QString& path : cloud->writes)
                if (path.contains(QStringLiteral("/logs/")))
                    return path;
            return QString();
        };
        // The record may be written after runLogin() has returned, so the test waits for it
        // instead of looking once.
        QTRY_VERIFY(!logPath().isEmpty());
        const rec::Json log = *cloud->at(logPath());
        QCOMPARE(text(log["action"]), QStringLiteral("Login Success"));
        QCOMPARE(text(log["error_message"]), QStringLiteral("Đăng nhập mới"));
        QCOMPARE(text(log["api"]), QStringLiteral("http://server:8080/api/v1/login"));
        QCOMPARE(text(log["model_interface"]),
                 QStringLiteral(
                     "required int? status,\n    String? message,\n    dynamic data,\n    "
                     "String? token,\n    RestaurantModel? restaurant,\n    int? waiterId,\n    "));
        QVERIFY(log["request"].is_null());
        // The response is logged as a list of the HTTP status and the body. The body is itself
        // JSON held as text, hence the second parse below.
        QCOMPARE(log["response"][0], 200);
        const rec::Json body =
            rec::parse(QByteArray::fromStdString(log["response"][1].get<std::string>()));
        // The token key is still there but its text is empty, while the rest of the answer, such
        // as restaurant id 7, is kept.
        QCOMPARE(text(body["token"]), QString());
        QCOMPARE(body["restaurant"]["id"], 7);
        // Goes through the whole list of written documents, not just the log, and a failure names
        // the path that held the secret.
        for (const QString& path : cloud->writes) {
            const QString written = QString::fromStdString(cloud->at(path)->dump());
            QVERIFY2(!written.contains(QStringLiteral("tok-123")), qPrintable(path));
            QVERIFY2(!written.contains(QStringLiteral("s3cret-pw")), qPrintable(path));
        }
    }

    void failureShowsItsMessageAndStoresNothing_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        // The server's own "wrong" is not what the waiter sees: a 401 gets a fixed text. The 502
        // row likewise gets a fixed text, although its body is not JSON.
        QTest::newRow("rejected") << 401 << QByteArray(R"({"message":"wrong"})") << "Lỗi xác thực";
        QTest::newRow("server down") << 502 << QByteArray("Bad Gateway") << "Sự cố phía máy chủ";
        // Status 200 alone is not enough. The body reaches the parser, and the parser's message,
        // with its position, is what the dialog shows.
        QTest::newRow("not JSON") << 200 << QByteArray("<html>ok</html>")
                                  << "FormatException: [json.exception.parse_error.101] parse "
                                     "error at line 1, column 1: syntax error while parsing value "
                                     "- invalid literal";
        // A decoding error names the record and the path to the field, here an id missing inside
        // the restaurant.
        QTest::newRow("restaurant without id")
            << 200 << QByteArray(R"({"token":"t","restaurant":{"name":"Quán"}})")
            << "LoginRepository.restaurant.id: missing";
        QTest::newRow("token not text")
            << 200 << QByteArray(R"({"token":42})") << "LoginRepository.token: expected String";
        // 100000 opening and 100000 closing brackets, far past the limit of 256 levels. It must
        // end as an ordinary error message and not exhaust the stack.
        QTest::newRow("nested 200 KB deep")
            << 200 << QByteArray(100000, '[') + QByteArray(100000, ']')
            << "FormatException: JSON nested deeper than 256 levels";
    }
    void failureShowsItsMessageAndStoresNothing() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        LoginViewModel screen;
        typeLogin(QStringLiteral("waiter1"), QStringLiteral("123456"));
        rest->answers = {FakeTransport::reply(status, body)};
        runLogin();

        const LoginState& state = loginProvider().state();
        QCOMPARE(state.event, LoginEvent::errorOther);
        QCOMPARE(state.messageResult, message);
        // readText() gives no value when nothing was stored. That is stricter than comparing with
        // empty text, which an answer without a token does store.
        QVERIFY(!localStorageProvider().readText(LocalStorage::token));
        QVERIFY(!localStorageProvider().getDataLogin());
        QVERIFY(!dialogs->processingShown);
        QCOMPARE(dialogs->messages.size(), 1);
        QCOMPARE(dialogs->messages[0].message, state.messageResult);
        // The typed values stay for the next attempt.
        QCOMPARE(state.email, QStringLiteral("waiter1"));
        QCOMPARE(state.password, QStringLiteral("123456"));
    }

    // Two equal failures in a row must both be shown. The queued answers are used up one per
    // request, so the second run needs its own.
    void everyAttemptIsANewProcessingEvent() {
        LoginViewModel screen;
        typeLogin(QStringLiteral("waiter1"), QStringLiteral("123456"));
        rest->answers = {FakeTransport::reply(401, "{}"), FakeTransport::reply(401, "{}")};
        runLogin();
        runLogin();
        QCOMPARE(dialogs->processingMessages.size(), 2);
        QCOMPARE(dialogs->messages.size(), 2);
    }

    void answerWithoutTokenStaysOnTheLoginScreen() {
        LoginViewModel screen;
        typeLogin(QStringLiteral("waiter1"), QStringLiteral("123456"));
        rest->answers = {FakeTransport::reply(200, R"({"status":200,"message":"no token"})")};
        runLogin();
        QCOMPARE(loginProvider().state().event, LoginEvent::success);
        // The fallback "absent" tells a missing entry from an empty one: the comparison passes if
        // an empty token was really stored.
        QCOMPARE(
            localStorageProvider().readText(LocalStorage::token).value_or(QStringLiteral("absent")),
            QString());
        QVERIFY(localStorageProvider().getDataLogin());
        // The login record is stored, yet the check says no, so a record without a token does not
        // count as being signed in.
        QVERIFY(!checkLogin());
    }

    void loginButtonWaitsForTheServerHost() {
        LoginViewModel screen;
        typeLogin(QStringLiteral("waiter1"), QStringLiteral("123456"));
        // The button goes through the pinger before the login, unlike runLogin(), which calls
        // onLogin() directly and doesn't depend on `reachable`.
        pinger->reachable = false;
        screen.pressLogin();
        // pressLogin() returns before the outcome is known, so the result has to be polled for.
        QTRY_COMPARE(dialogs->messages.size(), 1);
        // The login names the address it tried: the device may have been set up wrong.
        QCOMPARE(dialogs->messages[0].message,
                 QStringLiteral("Mạng không xác định, vui lòng kiểm tra lại kết nối và thử "
                                "lại\nMáy chủ đã thử: http://server:8080/api"));
        QVERIFY(rest->calls.isEmpty());

        // Second press on the same screen, without typing again: the failed attempt must leave the
        // button usable and the values in place. The one recorded call at the end belongs to this
        // press.
        pinger->reachable = true;
        rest->answers = {FakeTransport::reply(200, loginAnswer)};
        screen.pressLogin();
        QTRY_COMPARE(loginProvider().state().event, LoginEvent::success);
        QCOMPARE(rest->calls.size(), 1);
        // The stored record is read again for the splash and the home screen.
        QTRY_VERIFY(userInfoProvider().hasData());
        QCOMPARE(userInfoProvider().value()->restaurant->id, 7);
    }

    // A server whose firewall drops pings (Windows' default) but serves HTTP: the real
    // connection to its port lets the waiter in.
    void signsInWhenTheServerDropsPings() {
        LocalHttpServer server;
        server.handler = [](const LocalHttpServer::Request&) {
            return LocalHttpServer::Response{200, loginAnswer};
        };
        // Real HTTP from here on, so the request truly reaches `server`; init() puts a fake
        // transport back for the next test.
        restClient().setTransport(nullptr);
        pinger->reachable = false;
        // Wraps the fake pinger, which reports the host as unreachable. The single ping counted
        // below shows it was asked first, before the connection to the port settled the matter.
        LocalNetworkService::setPinger(std::make_shared<PingOrConnect>(pinger));
        // The address is known once the server runs, so the values set by init() are replaced in
        // both places before the screen is built.
        const QString api = server.baseUrl() + QStringLiteral("/api");
        localStorageProvider().setApiUrl(api);
        ApiConfig::changeApi(api);
        LoginViewModel screen;
        typeLogin(QStringLiteral("waiter1"), QStringLiteral("123456"));
        screen.pressLogin();
        QTRY_COMPARE(loginProvider().state().event, LoginEvent::success);
        QCOMPARE(pinger->pings, 1);
        QVERIFY(dialogs->messages.isEmpty());
        QVERIFY(!server.requests.isEmpty());
        QCOMPARE(server.requests[0].target, QByteArray("/api/v1/login"));
        QCOMPARE(localStorageProvider().getToken(), QStringLiteral("tok-123"));
    }

    // Fills the fields and unmasks the password first, so that the empty, hidden state seen
    // afterwards can come from nothing but the new LoginViewModel. The final login run confirms
    // that the old credentials are not sent.
    void newScreenStartsWithEmptyFields() {
        typeLogin(QStringLiteral("waiter1"), QStringLiteral("123456"));
        loginProvider().changeHiddenPassword();
        LoginViewModel screen;
        const LoginState& state = loginProvider().state();
        QCOMPARE(state.email, QString());
        QCOMPARE(state.password, QString());
        QVERIFY(state.hiddenPassword);
        QVERIFY(!state.errorEmail);
        runLogin();
        QVERIFY(rest->calls.isEmpty());
    }

    void hiddenPasswordFlips() {
        QVERIFY(loginProvider().hiddenPassword());
        loginProvider().changeHiddenPassword();
        QVERIFY(!loginProvider().hiddenPassword());
        loginProvider().changeHiddenPassword();
        QVERIFY(loginProvider().hiddenPassword());
    }

    void accessCodeOpensTheSetup_data() {
        // An optional, because a cancelled dialog gives no value while an empty field gives an
        // empty text. Both are refused with the same message.
        QTest::addColumn<std::optional<QString>>("typed");
        QTest::addColumn<bool>("opens");
        QTest::newRow("right code") << std::optional(AppConfig::configCode) << true;
        QTest::newRow("right code with blanks")
            << std::optional(QStringLiteral(" ") + AppConfig::configCode) << true;
        QTest::newRow("wrong code") << std::optional(QStringLiteral("000000")) << false;
        QTest::newRow("empty") << std::optional(QString()) << false;
        QTest::newRow("cancelled") << std::optional<QString>() << false;
    }
    void accessCodeOpensTheSetup() {
        QFETCH(std::optional<QString>, typed);
        QFETCH(bool, opens);
        LoginViewModel screen;
        // The spy has to be connected before tapConfig(), which gets its answer from the fake
        // dialog and may emit the signal before it returns.
        QSignalSpy open(&screen, &LoginViewModel::openConfigRequested);
        dialogs->inputAnswers = {typed};
        screen.tapConfig();
        QCOMPARE(dialogs->confirmInputs.size(), 1);
        const ConfirmInputOptions& asked = dialogs->confirmInputs[0];
        QCOMPARE(asked.hint, QStringLiteral("Nhập mã xác thực"));
        QCOMPARE(asked.actionTitle, QStringLiteral("Xác minh"));
        QCOMPARE(asked.title, QStringLiteral("Mã xác thực"));
        QVERIFY(asked.numberKeyboard);
        QVERIFY(asked.obscureText);
        QCOMPARE(asked.maxLineInput, 1);
        // Exactly one of the two happens: the right code emits the signal without a message, and a
        // wrong one shows the message without the signal.
        QCOMPARE(open.count(), opens ? 1 : 0);
        QCOMPARE(dialogs->messages.size(), opens ? 0 : 1);
        if (!opens)
            QCOMPARE(dialogs->messages[0].message, QStringLiteral("Mã xác thực không chính xác"));
    }

    void closingTheSetupRereadsTheConfiguration() {
        LoginViewModel screen;
        // Placeholder shown while no restaurant configuration has been read.
        QCOMPARE(screen.configLine(), QStringLiteral("..."));
        RestaurantConfigModel config;
        config.name = QStringLiteral("Quán Mộc");
        config.address = QStringLiteral("12 Lý");
        localStorageProvider().setRestaurantConfig(config);
        // Connected after the screen is built, so the single change counted below is the one
        // caused by configClosed(), which is what makes the line get redrawn.
        QSignalSpy rebuilt(&loginProvider(), &LoginNotifier::stateChanged);
        screen.configClosed();
        QTRY_COMPARE(screen.configLine(), QStringLiteral("Quán Mộc - 12 Lý"));
        QCOMPARE(rebuilt.count(), 1);
        QCOMPARE(LoginViewModel::releaseText(), QStringLiteral("Release v1.2.0"));
    }

    // `asked` is the number of confirmation dialogs and `applied` tells whether the login check is
    // run again. The remaining columns are the values expected in storage afterwards, equal to the
    // starting ones where nothing may change.
    void remoteConfiguration_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<int>("asked");
        QTest::addColumn<QString>("apiUrl");
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("applied");
        const QString old = QStringLiteral("http://server:8080/api");
        // Keys left out of the message leave their settings alone: style 1 and online ordering
        // stay as they were.
        QTest::newRow("only the address")
            << dump(rec::Json{{"type", "config"}, {"ip_config", "http://10.0.0.9/api"}}) << true
            << 1 << "http://10.0.0.9/api" << 1 << true << true;
        QTest::newRow("everything") << dump(rec::Json{{"type", "config"},
                                                      {"style_id", "2"},
                                                      {"ip_config", "http://n/api"},
                                                      {"enable_order_online", "FALSE"}})
                                    << true << 1 << "http://n/api" << 2 << false << true;
        // The values are checked before the first one is stored: a style that is no number also
        // keeps back the address and the online flag, though both are fine by themselves.
        QTest::newRow("style not a number stops everything")
            << dump(rec::Json{{"type", "config"},
                              {"style_id", "kaviro"},
                              {"ip_config", "http://n/api"},
                              {"enable_order_online", "false"}})
            << true << 1 << old << 1 << true << false;
        QTest::newRow("online True in any case")
            << dump(rec::Json{{"type", "config"},
                              {"enable_order_online", "True"},
                              {"ip_config", "http://n/api"}})
            << true << 1 << "http://n/api" << 1 << true << true;
        // Just the word true, in upper or lower case, enables online ordering. Other text such as
        // "1" counts as false and is still applied.
        QTest::newRow("online 1 disables")
            << dump(rec::Json{{"type", "config"}, {"enable_order_online", "1"}}) << true << 1 << old
            << 1 << false << true;
        QTest::newRow("declined") << dump(rec::Json{{"type", "config"},
                                                    {"style_id", "2"},
                                                    {"ip_config", "http://n/api"}})
                                  << false << 1 << old << 1 << true << false;
        QTest::newRow("not a configuration")
            << dump(rec::Json{{"type", "promo"}, {"ip_config", "http://n/api"}}) << true << 0 << old
            << 1 << true << false;
        QTest::newRow("no data") << dump(rec::Json::object()) << true << 0 << old << 1 << true
                                 << false;
        // The style is the number 2 and not the text "2", so the message can't be decoded and the
        // waiter isn't even asked.
        QTest::newRow("unreadable") << dump(rec::Json{{"type", "config"}, {"style_id", 2}}) << true
                                    << 0 << old << 1 << true << false;
    }
    void remoteConfiguration() {
        QFETCH(QByteArray, data);
        QFETCH(bool, accept);
        QFETCH(int, asked);
        QFETCH(QString, apiUrl);
        QFETCH(int, style);
        QFETCH(bool, online);
        QFETCH(bool, applied);
        // Starts as true, so a row that expects false proves that the message changed it.
        localStorageProvider().setEnableOrderOnline(true);
        LoginViewModel screen;
        screen.listenRemoteConfig();
        // Created after the screen has started listening, so changes caused by the set-up are not
        // counted as the effect of the message.
        QSignalSpy rerun(&checkLoginProvider(), &AsyncValue::changed);
        dialogs->actionAnswers = {accept};
        // The checks below read the results without waiting, so the fake push and the fake dialog
        // have to carry the message through before this call returns.
        push->deliver(rec::parse(data));

        QCOMPARE(dialogs->confirmActions.size(), asked);
        if (asked) {
            QCOMPARE(dialogs->confirmActions[0].title, QStringLiteral("Thiết lập"));
            QCOMPARE(dialogs->confirmActions[0].body, QString());
            QCOMPARE(dialogs->confirmActions[0].actionTitle, QStringLiteral("Chấp nhận"));
        }
        QCOMPARE(localStorageProvider().getApiUrl(), apiUrl);
        QCOMPARE(localStorageProvider().getStyle(), style);
        QCOMPARE(localStorageProvider().getEnableOrderOnline(), online);
        QCOMPARE(rerun.count() > 0, applied);
        if (applied) {
            QCOMPARE(ApiConfig::baseUrl, apiUrl);
            QCOMPARE(CustomStyle::instance().mainColor().name(),
                     style == 2 ? kaviroMain : mireloMain);
        }
    }

    // The inner scope destroys the screen before the message arrives. An accepting answer is
    // queued on purpose: if the old listener still reacted, the address would change and the test
    // would fail.
    void remoteConfigurationIgnoredOnceTheScreenIsGone() {
        {
            LoginViewModel screen;
            screen.listenRemoteConfig();
        }
        dialogs->actionAnswers = {true};
        push->deliver(
            rec::parse(dump(rec::Json{{"type", "config"}, {"ip_config", "http://n/api"}})));
        QVERIFY(dialogs->confirmActions.isEmpty());
        QCOMPARE(localStorageProvider().getApiUrl(), QStringLiteral("http://server:8080/api"));
    }

private:
    // Shared with the globals they are installed in; the test keeps its own pointers to queue
    // answers and read what was recorded.
    std::shared_ptr<FakeTransport> rest;
    std::shared_ptr<FakeTransport> alerts;
    std::shared_ptr<FakeCloud> cloud;
    std::shared_ptr<FakePush> push;
    std::shared_ptr<FixedPinger> pinger;
    // Owned here alone and destroyed in cleanup(), while the fakes above stay installed until
    // init() replaces them.
    std::unique_ptr<FakeDialogService> dialogs;
};

ZADIRAV_TEST_GUILESS_MAIN(TestLogin)

} // namespace test_login

#include "test_login.moc"
