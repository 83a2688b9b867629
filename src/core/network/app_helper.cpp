#include "app_helper.h"

#include "core/storages/local_storage.h"

QCoro::Task<> AppHelper::initTokenAndTypeOrder(bool isChangeType) {
    token = localStorageProvider().getToken();
    if (!isChangeType)
        localStorageProvider().setTypeOrderWaiter(2);
    typeOrder = localStorageProvider().getTypeOrderWaiter();
    co_return;
}
