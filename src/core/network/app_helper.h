#pragma once

// Process-wide copies of the login values that every request sends; UI thread only.

#include <QCoroTask>
#include <QString>

struct AppHelper {
    static inline QString token;
    static inline int typeOrder = 0;

    // Loads the stored token; unless isChangeType, first resets the stored order type to 2.
    static QCoro::Task<> initTokenAndTypeOrder(bool isChangeType = false);
};

// Gates the cloud logging, the device registry and the self-update. Set from the build;
// tests may switch it on to exercise those paths.
inline bool isAndroid =
#ifdef Q_OS_ANDROID
    true;
#else
    false;
#endif
