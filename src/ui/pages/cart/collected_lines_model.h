#pragma once

// The cart's collected dishes of the selected order, in the order they were first added.

#include "base/models/product_model.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <vector>

class CollectedLinesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of CartViewModel")

public:
    enum Role {
        ProductIdRole = Qt::UserRole + 1,
        NameRole,
        UnitPriceTextRole,
        ImageRole,
        NumberSelectingRole,
    };

    using QAbstractListModel::QAbstractListModel;

    void setProducts(std::vector<ProductModel> products);
    const std::vector<ProductModel>& products() const { return m_products; }
    // The dish on a row; nothing for a row that is not there (any more).
    std::optional<ProductModel> productAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<ProductModel> m_products;
};
