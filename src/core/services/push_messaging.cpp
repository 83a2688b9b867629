#include "push_messaging.h"

namespace {

class NoPushMessaging : public PushMessaging {
public:
    QCoro::Task<std::optional<QString>> registrationToken() override { co_return std::nullopt; }
};

std::shared_ptr<PushMessaging>& installedMessaging() {
    static auto* messaging =
        new std::shared_ptr<PushMessaging>(std::make_shared<NoPushMessaging>());
    return *messaging;
}

} // namespace

PushMessaging& pushMessaging() {
    return *installedMessaging();
}

void setPushMessaging(std::shared_ptr<PushMessaging> messaging) {
    installedMessaging() = messaging ? std::move(messaging) : std::make_shared<NoPushMessaging>();
}
