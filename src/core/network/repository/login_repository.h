#pragma once

#include "base/models/restaurant_model.h"
#include "base/models/user_model.h"

// The login answer, stored whole on the device.
struct LoginRepository {
    std::optional<int> status;
    std::optional<QString> message;
    rec::Json data;
    std::optional<QString> token;
    std::optional<RestaurantModel> restaurant;
    std::optional<int> waiterId;

    bool operator==(const LoginRepository&) const = default;
    RECORD(LoginRepository, FIELD(status, "status"), FIELD(message, "message"), FIELD(data, "data"),
           FIELD(token, "token"), FIELD(restaurant, "restaurant"), FIELD(waiterId, "waiter_id"))

    // The waiter read from `data`; nothing when it is absent or does not fit.
    std::optional<UserModel> waiter() const {
        try {
            return data.is_null() ? std::nullopt : std::optional(rec::fromJson<UserModel>(data));
        } catch (const rec::DecodeError&) {
            return std::nullopt;
        }
    }
};
