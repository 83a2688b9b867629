/*
 * Pairs the signed-in waiter's fields with their JSON keys, where everything but the id may be
 * absent.
 */
#pragma once

#include "base/json/record.h"

// The waiter, as the login answer's "data" carries it.
struct UserModel {
    int id = 0;
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> username;
    std::optional<QString> image;
    std::optional<QString> address;
    // A number, held apart from the text in mystatus; neither is derived from the other here.
    std::optional<int> status;
    std::optional<int> applied;
    std::optional<QString> myrole;
    std::optional<QString> mystatus;

    bool operator==(const UserModel&) const = default;
    RECORD(UserModel, FIELD(id, "id"), FIELD(name, "name"), FIELD(email, "email"),
           FIELD(phone, "phone"), FIELD(username, "username"), FIELD(image, "image"),
           FIELD(address, "address"), FIELD(status, "status"), FIELD(applied, "applied"),
           FIELD(myrole, "myrole"), FIELD(mystatus, "mystatus"))
};
