/*
 * Serves the collected dishes to QML, one row per product. The list is replaced as a whole, and
 * productAt() does the bounds check for both data() and the cart's line actions.
 */
#include "collected_lines_model.h"

#include "configs/app_config.h"

void CollectedLinesModel::setProducts(std::vector<ProductModel> products) {
    // The cart also calls this when only the bill changed; a reset for an equal list would make
    // the views rebuild their rows for nothing.
    if (products == m_products)
        return;
    beginResetModel();
    m_products = std::move(products);
    endResetModel();
}

std::optional<ProductModel> CollectedLinesModel::productAt(int row) const {
    if (row < 0 || row >= rowCount())
        return std::nullopt;
    return m_products[static_cast<size_t>(row)];
}

int CollectedLinesModel::rowCount(const QModelIndex& parent) const {
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_products.size());
}

QVariant CollectedLinesModel::data(const QModelIndex& index, int role) const {
    // An invalid index becomes row -1, which productAt() turns down.
    const auto product = productAt(index.isValid() ? index.row() : -1);
    if (!product)
        return {};
    switch (role) {
    case ProductIdRole:
        return product->id;
    case NameRole:
        return product->name.value_or(QString());
    case UnitPriceTextRole:
        return AppConfig::currencyFormat(product->unitPriceValue());
    case ImageRole:
        return product->image.value_or(QString());
    case NumberSelectingRole:
        return product->numberSelecting;
    default:
        return {};
    }
}

QHash<int, QByteArray> CollectedLinesModel::roleNames() const {
    return {{ProductIdRole, "productId"},
            {NameRole, "name"},
            {UnitPriceTextRole, "unitPriceText"},
            {ImageRole, "image"},
            {NumberSelectingRole, "numberSelecting"}};
}
