#include "category_client.h"

#include "api_config.h"
#include "client_call.h"

QCoro::Task<CategoryRepository> CategoryClient::getCategory() {
    ClientCall call;
    call.action = QStringLiteral("getCategory");
    call.api = ApiConfig::category;
    call.modelInterface = CategoryRepository::getModelInterface();
    call.retry = true;
    call.decodeInWorker = true;
    co_return co_await callApi<CategoryRepository>(std::move(call),
                                                   &rec::fromJson<CategoryRepository>);
}
