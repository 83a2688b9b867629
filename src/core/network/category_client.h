#pragma once

// The menu's categories. Stateless.

#include "core/network/repository/category_repository.h"

#include <QCoroTask>

class CategoryClient {
public:
    QCoro::Task<CategoryRepository> getCategory();
};
