#include "category_client.h"

#include "api_config.h"
#include "client_call.h"
#include "menu_answer_decoder.h"

QCoro::Task<CategoryRepository> CategoryClient::getCategory() {
    ClientCall call;
    call.action = QStringLiteral("getCategory");
    call.api = ApiConfig::category;
    call.modelInterface = CategoryRepository::getModelInterface();
    call.retry = true;
    call.decodeInWorker = true;
    std::function<CategoryRepository(const QByteArray&)> read = &menu_answer::decodeCategories;
    co_return co_await callApiBody<CategoryRepository>(std::move(call), std::move(read));
}
