#pragma once

// The request history of one dish in the selected order, newest first, for the bill line's
// history dialog.

#include "base/models/product_order_time_model.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <vector>

class AsyncValue;

class RequestHistoryModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int productId READ productId WRITE setProductId NOTIFY productIdChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY entriesChanged)

public:
    enum Role { TitleRole = Qt::UserRole + 1, NoteRole, TimeRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int productId() const { return m_productId; }
    void setProductId(int productId);
    bool empty() const { return m_entries.empty(); }

signals:
    void productIdChanged();
    void entriesChanged();

private:
    void reload();

    int m_productId = 0;
    QPointer<AsyncValue> m_source;
    std::vector<ProductOrderTimeModel> m_entries;
};
