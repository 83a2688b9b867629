#pragma once

// A scripted DialogService for tests of flows that wait for the waiter.
//
//   FakeDialogService dialogs;            // installs itself as DialogService::current()
//   dialogs.actionAnswers = {false, true}; // first confirmAction yields false, the next true
//   dialogs.inputAnswers = {QString("  note "), std::nullopt}; // a typed text, then cancel
//   ... run the flow ...
//   QCOMPARE(dialogs.confirmActions.size(), 2);
//   QCOMPARE(dialogs.confirmActions[0].title, "Chú ý");
//   QCOMPARE(dialogs.snackBars, QStringList{"Gọi món thành công!"});
//
// Answers are used in order and arrive at once (the awaiting flow does not suspend). When the
// queue is empty, confirmAction yields false and confirmInput nothing, as the back key would.
// Input answers are trimmed like the real dialog's. Every call is recorded with its texts.

#include "session/dialog_service.h"

#include <QList>
#include <QStringList>
#include <deque>

class FakeDialogService : public DialogService {
public:
    struct Message {
        QString message;
        QString title;
        // Whether the processing dialog was still up when the message came.
        bool overProcessing = false;
    };
    struct ConfirmAction {
        QString body;
        QString title;
        QString actionTitle;
        bool notCancel = false;
        bool overProcessing = false;
        QString cancelTitle;
    };

    FakeDialogService();
    ~FakeDialogService() override;

    // Scripted answers, used front first.
    std::deque<bool> actionAnswers;
    std::deque<std::optional<QString>> inputAnswers;

    // What the flow asked for, in order.
    QList<Message> messages;
    QList<ConfirmAction> confirmActions;
    QList<ConfirmInputOptions> confirmInputs;
    QStringList snackBars;
    // Every processing message shown (the default text when none was given), and whether the
    // processing dialog is on screen now.
    QStringList processingMessages;
    bool processingShown = false;

    void showMessage(const QString& message, const QString& title = {}) override;
    QCoro::Task<bool> confirmAction(const QString& body, const QString& title = {},
                                    const QString& actionTitle = {}, bool notCancel = false,
                                    const QString& cancelTitle = {}) override;
    QCoro::Task<std::optional<QString>> confirmInput(const ConfirmInputOptions& options) override;
    void showDoneSnackBar(const QString& text) override;
    void showProcessing(const QString& message = {}) override;
    void hideProcessing() override;
};
