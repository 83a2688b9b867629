#pragma once

// The table chips of the create and update dialogs: the tables offered, which of them are
// ticked, and the state of the list behind them. One model per dialog, so the ticks start
// empty with each opening and go with the dialog.

#include "base/models/table_model.h"
#include "base/state/async_value.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <vector>

class TableChipModel : public QAbstractListModel, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // Create: the free tables. Update: the selected order's tables, ticked when they first
    // arrive, followed by the free ones.
    Q_PROPERTY(Mode mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(AsyncValue::Status status READ status NOTIFY stateChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY stateChanged)
    Q_PROPERTY(QVariantList tickedIds READ tickedIdList NOTIFY tickedChanged)

public:
    enum Mode { Create, Update };
    Q_ENUM(Mode)
    enum Role { TableIdRole = Qt::UserRole + 1, NameRole, TickedRole };

    using QAbstractListModel::QAbstractListModel;

    // Once set up (QML does it when the dialog is built), the list is loaded afresh.
    void classBegin() override {}
    void componentComplete() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    AsyncValue::Status status() const;
    bool empty() const { return m_tables.empty(); }
    const std::vector<int>& ticked() const { return m_ticked; }
    QVariantList tickedIdList() const;

    // Loads the list afresh (the dialog opening, or "Thử lại").
    Q_INVOKABLE void refresh();
    // Ticks the table, or unticks it when it is ticked.
    Q_INVOKABLE void toggle(int tableId);

signals:
    void modeChanged();
    void stateChanged();
    void tickedChanged();

private:
    AsyncValue& source() const;
    void follow();
    void reload();

    Mode m_mode = Create;
    QPointer<AsyncValue> m_followed;
    std::vector<TableModel> m_tables;
    std::vector<int> m_ticked;
    bool m_complete = false;
    bool m_initialised = false;
};
