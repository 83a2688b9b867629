/*
 * Keeps the login form's input, its error texts and the outcome of the last attempt as one record
 * that compares field by field. A fresh record hides the password, has no field errors and stands
 * at the normal event.
 */
#pragma once

#include "base/json/record.h"

// The last event of the login screen; the screen reacts to each change.
enum class LoginEvent { normal, processing, success, errorOther };

// The names follow the enumerators' order, so a new event needs its name at the same position.
template <> struct rec::EnumNames<LoginEvent> {
    static constexpr const char* typeName = "LoginEvent";
    static constexpr const char* names[] = {"normal", "processing", "success", "errorOther"};
};

struct LoginState {
    QString email;
    QString password;
    bool hiddenPassword = true;
    LoginEvent event = LoginEvent::normal;
    std::optional<QString> errorEmail;
    std::optional<QString> errorPassword;
    QString messageResult;

    bool operator==(const LoginState&) const = default;
    RECORD(LoginState, FIELD(email, "email"), FIELD(password, "password"),
           FIELD(hiddenPassword, "hidden_password"), FIELD(event, "event"),
           FIELD(errorEmail, "error_email"), FIELD(errorPassword, "error_password"),
           FIELD(messageResult, "message_result"))
};
