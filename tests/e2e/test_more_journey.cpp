#include "await.h"
#include "configs/api_config.h"
#include "core/network/app_helper.h"
#include "core/storages/local_storage.h"
#include "demo_restaurant.h"
#include "fake_dialog_service.h"
#include "session/app_providers.h"
#include "settled_value.h"
#include "test_registry.h"
#include "test_setup.h"
#include "ui/pages/home/home_notifier.h"
#include "ui/pages/home/home_order_flows.h"
#include "ui/pages/home/home_providers.h"
#include "ui/pages/home/home_view_model.h"
#include "ui/pages/login/login_notifier.h"
#include "ui/pages/menu/menu_id_notifier.h"
#include "ui/pages/more/more_notifier.h"

#include <QtTest>

namespace test_more_journey {

using namespace std::chrono_literals;

namespace {

constexpr int stepWaitMs = 20000;

void signIn() {
    LoginNotifier& login = loginProvider();
    login.changeEmail(QStringLiteral("waiter@zadirav.vn"));
    login.changePassword(QStringLiteral("123456"));
    await(login.onLogin());
    QCOMPARE(login.state().event, LoginEvent::success);
    // What the login screen does on success.
    checkLoginProvider().refresh();
}

} // namespace

// A waiter collects dishes, signs out from the More screen and signs in again: the login
// screen showed in between, the dishes are still collected, and the menu is loaded anew.
class TestMoreJourney : public QObject {
    Q_OBJECT

    DemoRestaurant server;

private slots:
    void initTestCase() {
        prepareTestEnvironment();
        resetDevice();
        setCheckLoginDelay(0ms);
        QVERIFY(server.start());
    }
    void cleanupTestCase() { server.stopServer(); }

    void journey() {
        FakeDialogService dialogs;
        installHomeNetworkCheck();
        const QString base = server.apiBase();
        localStorageProvider().setApiUrl(base);
        ApiConfig::changeApi(base);
        signIn();
        QCOMPARE(settledValue(checkLoginProvider()), std::optional(true));

        // The menu loads, an order is opened and a dish collected for it.
        await(menuIdProvider().init());
        QCOMPARE(menuIdProvider().pageState(), MenuIdNotifier::Normal);
        const std::vector<TableModel> free = *settledValue(tableAvailableProvider());
        QVERIFY(!free.empty());
        QVERIFY(await(home_order_flows::confirmCreateOrder({free.front().id})));
        const OrderModel order = *homeProvider().state().orderSelect;
        const ProductModel dish = menuIdProvider().state().products.front();
        QCOMPARE(await(homeProvider().addProductToOrder(dish)), std::nullopt);

        // "Đăng xuất", confirmed: the login screen shows.
        dialogs.actionAnswers = {true};
        await(moreProvider().confirmLogout());
        QCOMPARE(settledValue(checkLoginProvider()), std::optional(false));
        QCOMPARE(localStorageProvider().getToken(), QString());
        QVERIFY(!homeProvider().hasOrderSelect());

        // Signing in again: a fresh menu, and the collected dish is still there.
        signIn();
        QCOMPARE(settledValue(checkLoginProvider()), std::optional(true));
        QVERIFY(!menuIdProvider().hasProducts());
        homeProvider().changeOrderSelect(order);
        const auto selection = settledValue(productsSelectingByOrderProvider());
        QVERIFY(selection && *selection);
        QCOMPARE((*selection)->products.size(), std::size_t(1));
        QCOMPARE((*selection)->products.front().id, dish.id);
    }
};

ZADIRAV_TEST_MAIN(TestMoreJourney)

} // namespace test_more_journey

#include "test_more_journey.moc"
