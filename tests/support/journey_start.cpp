#include "journey_start.h"

#include "api_config.h"
#include "app_config.h"
#include "app_helper.h"
#include "await.h"
#include "local_storage.h"
#include "test_setup.h"
#include "user_client.h"

namespace {

// Signs the demo's waiter in through the client and keeps the login as the app does.
bool signInWaiter() {
    const LoginRepository login =
        await(UserClient().login(QStringLiteral("waiter@zadirav.vn"), QStringLiteral("123456")));
    if (!login.token)
        return false;
    AppHelper::token = *login.token;
    localStorageProvider().setDataLogin(login);
    return true;
}

} // namespace

bool startJourney(DemoRestaurant& restaurant, const std::map<QString, QString>& printers,
                  const QStringList& serverOptions) {
    prepareTestEnvironment();
    resetDevice();
    if (!restaurant.start(printers, serverOptions))
        return false;
    ApiConfig::changeApi(restaurant.apiBase());
    AppHelper::typeOrder = AppConfig::typeOrderRestaurant;
    return signInWaiter();
}
