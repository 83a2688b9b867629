/*
 * Presents the offered configurations to a view as a flat list, narrowed by the keyword. A change
 * of the source, of its value or of the keyword leads to rebuild(), which replaces all rows with a
 * filtered copy. Row numbers therefore refer to the filtered rows, not to the source.
 */
#include "restaurant_config_list_model.h"

RestaurantConfigListModel::RestaurantConfigListModel(QObject* parent)
    : QAbstractListModel(parent) {}

int RestaurantConfigListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant RestaurantConfigListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count())
        return {};
    const RestaurantConfigModel& config = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case NameRole:
        return config.name;
    case AddressRole:
        return config.address;
    case OrderOnlineRole:
        return config.orderOnline;
    default:
        return {};
    }
}

QHash<int, QByteArray> RestaurantConfigListModel::roleNames() const {
    return {{NameRole, "name"}, {AddressRole, "address"}, {OrderOnlineRole, "orderOnline"}};
}

void RestaurantConfigListModel::setSource(RestaurantConfigsStream* source) {
    if (source == m_source)
        return;
    // Without this, the former source would go on triggering rebuilds.
    if (m_source)
        m_source->disconnect(this);
    m_source = source;
    if (m_source)
        connect(m_source, &AsyncValue::changed, this, &RestaurantConfigListModel::rebuild);
    rebuild();
    emit sourceChanged();
}

void RestaurantConfigListModel::setKeyword(const QString& keyword) {
    if (keyword == m_keyword)
        return;
    m_keyword = keyword;
    rebuild();
    emit keywordChanged();
}

std::optional<RestaurantConfigModel> RestaurantConfigListModel::configAt(int row) const {
    if (row < 0 || row >= count())
        return std::nullopt;
    return m_rows[static_cast<std::size_t>(row)];
}

void RestaurantConfigListModel::rebuild() {
    const int before = count();
    beginResetModel();
    // A source that is loading or has failed holds no value, which leaves the list empty.
    m_rows = m_source && m_source->value() ? filterByKeyword(*m_source->value(), m_keyword)
                                           : std::vector<RestaurantConfigModel>{};
    endResetModel();
    // Going from 5 rows to 5 others resets the view but leaves the count unannounced.
    if (count() != before)
        emit countChanged();
}
