/*
 * Holds one dish for the detail dialog and derives from it the texts and the list of combo parts.
 * Both setters end in setProduct(), which stores the record, tries to read its description as
 * combo parts, and then announces everything with one signal. Whether a dish is a combo depends
 * solely on that reading succeeding.
 */
#include "product_detail.h"
#include "configs/string_config.h"

#include "menu_id_notifier.h"
#include "menu_sections.h"

std::optional<std::vector<ComboItemModel>> getComboDescription(const ProductModel& product) {
    try {
        const rec::Json parsed = rec::parse(product.description.value_or(QString()));
        return rec::decode<std::vector<ComboItemModel>>(parsed, "description");
    } catch (const std::exception&) {
        // Failure is the normal outcome for a plain dish: text that is not JSON throws in the
        // parser and ends up here as "not a combo".
        return std::nullopt;
    }
}

void ComboPartsModel::setParts(std::vector<ComboItemModel> parts) {
    beginResetModel();
    m_parts = std::move(parts);
    endResetModel();
}

int ComboPartsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_parts.size());
}

QVariant ComboPartsModel::data(const QModelIndex& index, int role) const {
    // A valid index has no negative row, so checking the upper bound is enough for the cast below.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ComboItemModel& part = m_parts[static_cast<std::size_t>(index.row())];
    switch (role) {
    case NameRole:
        return part.name.value_or(QString());
    case ImageRole:
        return part.image.value_or(QString());
    default:
        return {};
    }
}

QHash<int, QByteArray> ComboPartsModel::roleNames() const {
    return {{NameRole, "name"}, {ImageRole, "image"}};
}

ProductDetail::ProductDetail(QObject* parent)
    : QObject(parent) {
    m_product.id = -1;
}

void ProductDetail::setProductId(int productId) {
    if (productId == m_product.id)
        return;
    const ProductModel* product = menuIdProvider().product(productId);
    // For an id the menu does not know, a record holding just that id is shown, so productId still
    // reads back what was written.
    ProductModel shown;
    shown.id = productId;
    setProduct(product ? *product : shown);
}

void ProductDetail::setProduct(ProductModel product) {
    m_product = std::move(product);
    auto parts = getComboDescription(m_product);
    // An empty list of parts still counts as a combo; just a failed reading does not.
    m_isCombo = parts.has_value();
    m_comboParts.setParts(parts.value_or(std::vector<ComboItemModel>{}));
    emit productChanged();
}

QString ProductDetail::name() const {
    return m_product.name.value_or(QString()).toUpper();
}

QString ProductDetail::priceText() const {
    return dishPriceText(m_product);
}

QString ProductDetail::descriptionHtml() const {
    const QString description = m_product.description.value_or(QString());
    // For a combo this is the raw JSON text, so isCombo has to decide which of the two is
    // displayed.
    return description.isEmpty() ? StringConfig::noInformation : description;
}
