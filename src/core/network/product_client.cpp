#include "product_client.h"

#include "answer_charset.h"
#include "client_call.h"
#include "configs/api_config.h"
#include "menu_answer_decoder.h"

QCoro::Task<ProductRepository> ProductClient::getProductByCategory() {
    ClientCall call;
    call.action = QStringLiteral("getProductByCategory");
    call.api = ApiConfig::menuSearch + QStringLiteral("?category=");
    call.modelInterface = ProductRepository::getModelInterface();
    call.retry = true;
    call.decodeInWorker = true;
    std::function<ProductRepository(const HttpResponse&)> read = [](const HttpResponse& answer) {
        return menu_answer::decodeProducts(answer_charset::utf8Body(answer));
    };
    co_return co_await callApiAnswer<ProductRepository>(std::move(call), std::move(read));
}
