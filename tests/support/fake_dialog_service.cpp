#include "fake_dialog_service.h"

FakeDialogService::FakeDialogService() {
    DialogService::install(this);
}

FakeDialogService::~FakeDialogService() {
    DialogService::uninstall(this);
}

void FakeDialogService::showMessage(const QString& message, const QString& title) {
    messages.append({message, title, processingShown});
}

QCoro::Task<bool> FakeDialogService::confirmAction(const QString& body, const QString& title,
                                                   const QString& actionTitle, bool notCancel,
                                                   const QString& cancelTitle) {
    confirmActions.append({body, title, actionTitle, notCancel, processingShown, cancelTitle});
    bool answer = false;
    if (!actionAnswers.empty()) {
        answer = actionAnswers.front();
        actionAnswers.pop_front();
    }
    co_return answer;
}

QCoro::Task<std::optional<QString>>
FakeDialogService::confirmInput(const ConfirmInputOptions& options) {
    confirmInputs.append(options);
    std::optional<QString> answer;
    if (!inputAnswers.empty()) {
        answer = inputAnswers.front();
        inputAnswers.pop_front();
    }
    if (answer)
        answer = answer->trimmed();
    co_return answer;
}

void FakeDialogService::showDoneSnackBar(const QString& text) {
    snackBars.append(text);
}

void FakeDialogService::showProcessing(const QString& message) {
    processingMessages.append(message.isEmpty() ? QStringLiteral("Đang xử lý") : message);
    processingShown = true;
}

void FakeDialogService::hideProcessing() {
    processingShown = false;
}
