#include "category_client.h"

#include "answer_charset.h"
#include "client_call.h"
#include "configs/api_config.h"
#include "menu_answer_decoder.h"

QCoro::Task<CategoryRepository> CategoryClient::getCategory() {
    ClientCall call;
    call.action = QStringLiteral("getCategory");
    call.api = ApiConfig::category;
    call.modelInterface = CategoryRepository::getModelInterface();
    call.retry = true;
    call.decodeInWorker = true;
    std::function<CategoryRepository(const HttpResponse&)> read = [](const HttpResponse& answer) {
        return menu_answer::decodeCategories(answer_charset::utf8Body(answer));
    };
    co_return co_await callApiAnswer<CategoryRepository>(std::move(call), std::move(read));
}
