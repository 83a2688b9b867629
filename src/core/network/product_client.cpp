#include "product_client.h"

#include "api_config.h"
#include "client_call.h"
#include "menu_answer_decoder.h"

QCoro::Task<ProductRepository> ProductClient::getProductByCategory() {
    ClientCall call;
    call.action = QStringLiteral("getProductByCategory");
    call.api = ApiConfig::menuSearch + QStringLiteral("?category=");
    call.modelInterface = ProductRepository::getModelInterface();
    call.retry = true;
    call.decodeInWorker = true;
    std::function<ProductRepository(const QByteArray&)> read = &menu_answer::decodeProducts;
    co_return co_await callApiBody<ProductRepository>(std::move(call), std::move(read));
}
