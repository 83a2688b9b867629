#include "product_client.h"

#include "api_config.h"
#include "client_call.h"

QCoro::Task<ProductRepository> ProductClient::getProductByCategory() {
    ClientCall call;
    call.action = QStringLiteral("getProductByCategory");
    call.api = ApiConfig::menuSearch + QStringLiteral("?category=");
    call.modelInterface = ProductRepository::getModelInterface();
    call.retry = true;
    call.decodeInWorker = true;
    co_return co_await callApi<ProductRepository>(std::move(call),
                                                  &rec::fromJson<ProductRepository>);
}
