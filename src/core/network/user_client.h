#pragma once

// Waiter-related calls of the REST server. Stateless.

#include "core/network/repository/check_code_repository.h"
#include "core/network/repository/login_repository.h"

#include <QCoroTask>

class UserClient {
public:
    // Whether the server accepts an access code; the code never reaches the action log.
    QCoro::Task<CheckCodeRepository> checkCode(QString code);
    // Signs a waiter in (user_client_login.cpp); the password never reaches the action log.
    QCoro::Task<LoginRepository> login(QString email, QString password);
};
