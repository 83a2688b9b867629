#pragma once

// The cart's ordered dishes: the bill lines of the selected order, each handed to the bill
// line widget whole.

#include "base/models/product_checkout_model.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <vector>

class OrderedLinesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of CartViewModel")

public:
    enum Role { LineRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    void setLines(std::vector<ProductCheckoutModel> lines);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<ProductCheckoutModel> m_lines;
};
