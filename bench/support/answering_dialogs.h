#pragma once

// A waiter who gives every question the same answer and never types: "Áp dụng" agreed to, or
// every print retry given up. Installed for its lifetime; messages are only counted.

#include "session/dialog_service.h"

class AnsweringDialogs : public DialogService {
public:
    explicit AnsweringDialogs(bool answer)
        : m_answer(answer) {
        DialogService::install(this);
    }
    ~AnsweringDialogs() override { DialogService::uninstall(this); }
    int messages = 0;

    void showMessage(const QString&, const QString&) override { ++messages; }
    QCoro::Task<bool> confirmAction(const QString&, const QString&, const QString&, bool,
                                    const QString&) override {
        co_return m_answer;
    }
    QCoro::Task<std::optional<QString>> confirmInput(const ConfirmInputOptions&) override {
        co_return std::nullopt;
    }
    void showDoneSnackBar(const QString&) override {}
    void showProcessing(const QString&) override {}
    void hideProcessing() override {}

private:
    bool m_answer;
};
