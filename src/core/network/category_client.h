#pragma once

// The menu's categories. Stateless.

#include "category_repository.h"

#include <QCoroTask>

class CategoryClient {
public:
    QCoro::Task<CategoryRepository> getCategory();
};
