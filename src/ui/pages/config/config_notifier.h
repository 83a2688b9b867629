#pragma once

// The setup screen's state holder: the search keyword, the hand-entry form and the way
// shown. A fresh one serves each opening of the screen (configProvider).

#include "base/models/restaurant_config_model.h"
#include "config_state.h"
#include "restaurant_config_list_model.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class Config2Notifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened through ConfigProviders")
    Q_PROPERTY(QString keyword READ keyword NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(QString apiUrl READ apiUrl NOTIFY stateChanged)
    Q_PROPERTY(int styleIdSelected READ styleIdSelected NOTIFY stateChanged)
    Q_PROPERTY(QVariantList styleIds READ styleIds NOTIFY stateChanged)
    Q_PROPERTY(bool enableOrderOnline READ enableOrderOnline NOTIFY stateChanged)
    Q_PROPERTY(bool manual READ manual NOTIFY stateChanged)
    // Whether the ready-made list is offered: only where the cloud store is set up.
    Q_PROPERTY(bool listOffered READ listOffered CONSTANT)
    // "Đang BẬT tạo đơn bàn online" or "Đang TẮT tạo đơn bàn online".
    Q_PROPERTY(QString orderOnlineText READ orderOnlineText NOTIFY stateChanged)

public:
    static inline const QString savedMessage = QStringLiteral("Thiết lập đã được lưu!");

    explicit Config2Notifier(QObject* parent = nullptr);

    const ConfigState& state() const { return m_state; }

    // Loads the stored settings into the hand-entry form.
    QCoro::Task<> init();
    Q_INVOKABLE void changeTypeConfig();
    // Callers pass the text trimmed.
    Q_INVOKABLE void changeKeyword(const QString& keyword);
    Q_INVOKABLE void changeStyleSelect(int styleId);
    Q_INVOKABLE void changeEnableOrderOnline(bool enabled);
    // Stores the hand-entered settings and forgets any ready-made configuration.
    QCoro::Task<> saveConfigs(QString apiUrl);
    // Stores a ready-made configuration and remembers it.
    QCoro::Task<> onConfirmRestaurantConfig(RestaurantConfigModel config);

    // Screen actions. Each ends in closeRequested() when the settings were saved; a storage
    // failure is shown as a message and the screen stays.
    Q_INVOKABLE void initForm();
    // Saves only an address that checkApiUrl accepts, as it normalises it; false otherwise.
    Q_INVOKABLE bool saveManual(const QString& apiUrl);
    // Asks the waiter to confirm the configuration at `row` of the shown list.
    Q_INVOKABLE void chooseConfig(RestaurantConfigListModel* list, int row);
    QCoro::Task<> confirmConfig(RestaurantConfigModel config);

    // The label of a style in the hand-entry form.
    Q_INVOKABLE static QString styleLabel(int styleId);
    // The message under the address field: "" when the address can be saved.
    Q_INVOKABLE static QString apiUrlError(const QString& apiUrl);

    QString keyword() const { return m_state.keyword; }
    bool loading() const { return m_state.pageState == ConfigPageState::loading; }
    QString apiUrl() const { return m_state.apiUrl; }
    int styleIdSelected() const { return m_state.styleIdSelected; }
    QVariantList styleIds() const;
    bool enableOrderOnline() const { return m_state.enableOrderOnline; }
    bool manual() const { return m_state.typeConfig == TypeConfigPage::manual; }
    bool listOffered() const { return m_listOffered; }
    QString orderOnlineText() const;

signals:
    void stateChanged();
    // init() has put the stored settings into the state.
    void initialized();
    void closeRequested();

private:
    void setState(ConfigState next);
    QCoro::Task<> saveManualTask(QString apiUrl);
    QCoro::Task<> initTask();
    // Shows a failure of saving; true when the saving succeeded.
    static bool reportSaved(const std::optional<QString>& failure);

    ConfigState m_state;
    bool m_listOffered;
};
