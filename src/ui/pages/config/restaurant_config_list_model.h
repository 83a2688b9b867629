#pragma once

// The ready-made configurations shown on the setup screen: the live list of the source,
// narrowed by the keyword, in the order the source delivered them.

#include "config_providers.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class RestaurantConfigListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RestaurantConfigsStream* source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QString keyword READ keyword WRITE setKeyword NOTIFY keywordChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { NameRole = Qt::UserRole + 1, AddressRole, OrderOnlineRole };

    explicit RestaurantConfigListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    RestaurantConfigsStream* source() const { return m_source; }
    void setSource(RestaurantConfigsStream* source);
    QString keyword() const { return m_keyword; }
    void setKeyword(const QString& keyword);
    int count() const { return static_cast<int>(m_rows.size()); }

    std::optional<RestaurantConfigModel> configAt(int row) const;

signals:
    void sourceChanged();
    void keywordChanged();
    void countChanged();

private:
    void rebuild();

    QPointer<RestaurantConfigsStream> m_source;
    QString m_keyword;
    std::vector<RestaurantConfigModel> m_rows;
};
