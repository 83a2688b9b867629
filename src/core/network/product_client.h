#pragma once

// The menu's dishes. Stateless.

#include "core/network/repository/product_repository.h"

#include <QCoroTask>

class ProductClient {
public:
    // Every dish of the restaurant in one list (an empty category asks for all).
    QCoro::Task<ProductRepository> getProductByCategory();
};
