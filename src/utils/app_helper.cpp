#include "app_helper.h"

#include "local_storage.h"

QCoro::Task<> AppHelper::initTokenAndTypeOrder(bool isChangeType) {
    token = localStorage.getToken();
    if (!isChangeType)
        localStorage.setTypeOrderWaiter(2);
    typeOrder = localStorage.getTypeOrderWaiter();
    co_return;
}
