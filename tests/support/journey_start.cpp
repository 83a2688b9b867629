#include "journey_start.h"

#include "await.h"
#include "configs/api_config.h"
#include "configs/app_config.h"
#include "core/network/app_helper.h"
#include "core/network/user_client.h"
#include "core/storages/local_storage.h"
#include "test_setup.h"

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
