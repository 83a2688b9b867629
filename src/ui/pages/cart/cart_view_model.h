#pragma once

// The cart sheet of the selected order: the chosen tab, the two tab titles with their counts,
// the collected and ordered dishes, the three totals, and the actions on a collected line and
// on "Gọi món". Lives as long as the sheet, so the tab starts at 0 on every opening.

#include "collected_lines_model.h"
#include "ui/widgets/ordered_lines_model.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class CartViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // 0: collected dishes, 1: ordered dishes.
    Q_PROPERTY(int tabIndex READ tabIndex WRITE setTabIndex NOTIFY changed)
    Q_PROPERTY(bool hasOrderSelect READ hasOrderSelect NOTIFY changed)
    Q_PROPERTY(QString collectedTabTitle READ collectedTabTitle NOTIFY changed)
    Q_PROPERTY(QString orderedTabTitle READ orderedTabTitle NOTIFY changed)
    Q_PROPERTY(bool collectedEmpty READ collectedEmpty NOTIFY changed)
    Q_PROPERTY(QString collectedTotalText READ collectedTotalText NOTIFY changed)
    Q_PROPERTY(QString orderedTotalText READ orderedTotalText NOTIFY changed)
    Q_PROPERTY(QString paymentTotalText READ paymentTotalText NOTIFY changed)
    Q_PROPERTY(bool showOrderButton READ showOrderButton NOTIFY changed)
    Q_PROPERTY(CollectedLinesModel* collectedLines READ collectedLines CONSTANT)
    Q_PROPERTY(OrderedLinesModel* orderedLines READ orderedLines CONSTANT)

public:
    explicit CartViewModel(QObject* parent = nullptr);

    int tabIndex() const { return m_tabIndex; }
    void setTabIndex(int index);
    bool hasOrderSelect() const;
    QString collectedTabTitle() const;
    QString orderedTabTitle() const;
    bool collectedEmpty() const { return m_collected.products().empty(); }
    double collectedTotal() const;
    double orderedTotal() const;
    QString collectedTotalText() const;
    QString orderedTotalText() const;
    QString paymentTotalText() const;
    bool showOrderButton() const { return !collectedEmpty() && m_tabIndex == 0; }
    CollectedLinesModel* collectedLines() { return &m_collected; }
    OrderedLinesModel* orderedLines() { return &m_ordered; }

    // One portion more or less, or the whole dish, on a collected line; a failure is shown
    // in the message dialog, then the collection is reloaded.
    Q_INVOKABLE QCoro::QmlTask addProduct(int row);
    Q_INVOKABLE QCoro::QmlTask removeProduct(int row);
    Q_INVOKABLE QCoro::QmlTask deleteProduct(int row);
    // "Gọi món".
    Q_INVOKABLE QCoro::QmlTask sendOrder();

signals:
    void changed();

private:
    enum class LineChange { add, remove, remove_all };
    QCoro::QmlTask changeLine(LineChange change, int row);
    void reload();

    int m_tabIndex = 0;
    int m_orderedCount = 0;
    CollectedLinesModel m_collected;
    OrderedLinesModel m_ordered;
};
