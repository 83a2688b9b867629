#include "client_timeout_setting.h"

#include "rest_client.h"

#include <QtGlobal>

std::chrono::milliseconds startupClientTimeout() {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("ZADIRAV_CLIENT_TIMEOUT_MS", &ok);
    return ok && value > 0 ? std::chrono::milliseconds(value) : RestClient::defaultTimeout;
}
