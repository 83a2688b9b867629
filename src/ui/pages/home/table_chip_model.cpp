#include "table_chip_model.h"

#include "home_providers.h"

#include <algorithm>

void TableChipModel::componentComplete() {
    m_complete = true;
    follow();
}

int TableChipModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_tables.size());
}

QVariant TableChipModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TableModel& table = m_tables[static_cast<size_t>(index.row())];
    switch (role) {
    case TableIdRole:
        return table.id;
    case NameRole:
        return table.name.value_or(QString());
    case TickedRole:
        return std::find(m_ticked.begin(), m_ticked.end(), table.id) != m_ticked.end();
    default:
        return {};
    }
}

QHash<int, QByteArray> TableChipModel::roleNames() const {
    return {{TableIdRole, "tableId"}, {NameRole, "name"}, {TickedRole, "ticked"}};
}

void TableChipModel::setMode(Mode mode) {
    if (mode == m_mode)
        return;
    m_mode = mode;
    if (m_complete)
        follow();
    emit modeChanged();
}

AsyncValue::Status TableChipModel::status() const {
    return source().status();
}

QVariantList TableChipModel::tickedIdList() const {
    QVariantList ids;
    for (int id : m_ticked)
        ids << id;
    return ids;
}

void TableChipModel::refresh() {
    source().refresh();
}

void TableChipModel::toggle(int tableId) {
    const auto found = std::find(m_ticked.begin(), m_ticked.end(), tableId);
    if (found == m_ticked.end())
        m_ticked.push_back(tableId);
    else
        m_ticked.erase(found);
    const auto row = std::find_if(m_tables.begin(), m_tables.end(),
                                  [tableId](const TableModel& t) { return t.id == tableId; });
    if (row != m_tables.end()) {
        const QModelIndex changed = index(static_cast<int>(row - m_tables.begin()));
        emit dataChanged(changed, changed, {TickedRole});
    }
    emit tickedChanged();
}

AsyncValue& TableChipModel::source() const {
    if (m_mode == Update)
        return tableAvailableUpdateOrderProvider();
    return tableAvailableProvider();
}

void TableChipModel::follow() {
    if (m_followed)
        disconnect(m_followed, nullptr, this, nullptr);
    m_followed = &source();
    connect(m_followed, &AsyncValue::changed, this, &TableChipModel::reload);
    // The list kept from an earlier opening may be stale: only a fresh one is shown.
    m_followed->refresh();
}

void TableChipModel::reload() {
    std::vector<TableModel> tables;
    bool tickCurrent = false;
    if (m_mode == Create) {
        const auto& value = tableAvailableProvider().value();
        if (tableAvailableProvider().hasData() && value)
            tables = *value;
    } else {
        auto& provider = tableAvailableUpdateOrderProvider();
        if (provider.hasData() && provider.value()) {
            tables = provider.value()->offered;
            // Only the first list that arrives ticks the order's own tables; later reloads
            // keep what the waiter has ticked since.
            if (!m_initialised) {
                m_initialised = true;
                tickCurrent = true;
                for (const TableModel& table : provider.value()->current)
                    m_ticked.push_back(table.id);
            }
        }
    }
    beginResetModel();
    m_tables = std::move(tables);
    endResetModel();
    if (tickCurrent)
        emit tickedChanged();
    emit stateChanged();
}
