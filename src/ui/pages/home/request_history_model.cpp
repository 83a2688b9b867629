#include "request_history_model.h"

#include "bill_line_text.h"
#include "home_providers.h"

int RequestHistoryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant RequestHistoryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ProductOrderTimeModel& entry = m_entries[static_cast<size_t>(index.row())];
    switch (role) {
    case TitleRole:
        return BillLineText::historyTitle(entry.numberOfProduct);
    case NoteRole:
        return entry.note.value_or(QString());
    case TimeRole:
        return BillLineText::historyTime(entry.time);
    default:
        return {};
    }
}

QHash<int, QByteArray> RequestHistoryModel::roleNames() const {
    return {{TitleRole, "title"}, {NoteRole, "note"}, {TimeRole, "timeText"}};
}

void RequestHistoryModel::setProductId(int productId) {
    if (m_source && productId == m_productId)
        return;
    m_productId = productId;
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = &orderTimeForProduct(productId);
    connect(m_source, &AsyncValue::changed, this, &RequestHistoryModel::reload);
    m_source->refresh();
    emit productIdChanged();
}

void RequestHistoryModel::reload() {
    const auto& source = orderTimeForProduct(m_productId);
    beginResetModel();
    m_entries =
        source.hasData() && source.value() ? *source.value() : std::vector<ProductOrderTimeModel>{};
    endResetModel();
    emit entriesChanged();
}
