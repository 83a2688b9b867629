#pragma once

// The dish detail dialog's content: name, price, picture, and the description or the parts of a
// combo.

#include "base/models/combo_item_model.h"
#include "base/models/product_model.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <vector>

// The parts of a combo dish: its description read as a JSON list of parts. Nothing when the
// description is absent, not JSON, not a list, or holds an element that is not a part.
std::optional<std::vector<ComboItemModel>> getComboDescription(const ProductModel& product);

class ComboPartsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of ProductDetail")

public:
    enum Role { NameRole = Qt::UserRole + 1, ImageRole };
    using QAbstractListModel::QAbstractListModel;

    void setParts(std::vector<ComboItemModel> parts);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<ComboItemModel> m_parts;
};

class ProductDetail : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int productId READ productId WRITE setProductId NOTIFY productChanged)
    Q_PROPERTY(QString name READ name NOTIFY productChanged)
    Q_PROPERTY(QString image READ image NOTIFY productChanged)
    Q_PROPERTY(QString priceText READ priceText NOTIFY productChanged)
    Q_PROPERTY(bool isCombo READ isCombo NOTIFY productChanged)
    // The description as HTML, or "Không có thông tin" when there is none.
    Q_PROPERTY(QString descriptionHtml READ descriptionHtml NOTIFY productChanged)
    Q_PROPERTY(ComboPartsModel* comboParts READ comboParts CONSTANT)

public:
    explicit ProductDetail(QObject* parent = nullptr);

    int productId() const { return m_product.id; }
    void setProductId(int productId);
    // The dish shown, for callers that hold the record itself.
    void setProduct(ProductModel product);

    QString name() const;
    QString image() const { return m_product.image.value_or(QString()); }
    QString priceText() const;
    bool isCombo() const { return m_isCombo; }
    QString descriptionHtml() const;
    ComboPartsModel* comboParts() { return &m_comboParts; }

signals:
    void productChanged();

private:
    ProductModel m_product;
    bool m_isCombo = false;
    ComboPartsModel m_comboParts;
};
