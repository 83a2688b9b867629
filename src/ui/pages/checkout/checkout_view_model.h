#pragma once

// The checkout screen of the selected order. Made with the screen and gone with it, so every
// opening starts from the initial state, the "Hoá đơn" tab, and reloads the bill and the
// order's stored choices. Shows the processing dialog of the operation in progress and closes
// it when the operation ends, before its result is shown.

#include "checkout_notifier.h"
#include "ui/widgets/ordered_lines_model.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class CheckoutViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // "Thanh toán · Bàn A3": the table named, so the wrong one is not paid.
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString tableName READ tableName NOTIFY changed)
    Q_PROPERTY(PageState pageState READ pageState NOTIFY changed)
    Q_PROPERTY(int lineCount READ lineCount NOTIFY changed)
    Q_PROPERTY(OrderedLinesModel* lines READ lines CONSTANT)
    Q_PROPERTY(bool isCancelDish READ isCancelDish NOTIFY changed)
    // The dishes marked for cancellation, "Phở bò × 2", in bill order.
    Q_PROPERTY(QStringList markedDishes READ markedDishes NOTIFY changed)
    // 0: "Hoá đơn", 1: "Ưu đãi".
    Q_PROPERTY(int tabIndex READ tabIndex WRITE setTabIndex NOTIFY changed)
    Q_PROPERTY(double totalOrder READ totalOrder NOTIFY changed)
    Q_PROPERTY(double totalDiscount READ totalDiscount NOTIFY changed)
    Q_PROPERTY(double totalPayment READ totalPayment NOTIFY changed)
    // What the server granted, as it named each discount: [{left: name, right: "-5.000 ₫"}].
    // The printed bill lists the same.
    Q_PROPERTY(QVariantList grantedDiscounts READ grantedDiscounts NOTIFY changed)
    Q_PROPERTY(bool hasCustomer READ hasCustomer NOTIFY changed)
    // name, phoneNumber, birthdayText, levelText, point, pointsValueText; empty without one.
    Q_PROPERTY(QVariantMap customer READ customer NOTIFY changed)
    Q_PROPERTY(int pointUse READ pointUse NOTIFY changed)
    Q_PROPERTY(QString pointUseLabel READ pointUseLabel NOTIFY changed)
    // [{name, marked, entries: [{left, right}]}], in the server's order.
    Q_PROPERTY(QVariantList policies READ policies NOTIFY changed)
    // [{id, name, perProduct, entries, allEntries}], the latest added first.
    Q_PROPERTY(QVariantList coupons READ coupons NOTIFY changed)
    // The guest's rating: stars 0 until rated, the ticked texts in ticking order, the opinion.
    Q_PROPERTY(int commentStar READ commentStar NOTIFY changed)
    Q_PROPERTY(QStringList commentTicked READ commentTicked NOTIFY changed)
    Q_PROPERTY(QString commentText READ commentText NOTIFY changed)

public:
    enum PageState { Normal, Loading, LoadingError };
    Q_ENUM(PageState)

    explicit CheckoutViewModel(QObject* parent = nullptr);

    CheckoutNotifier& notifier() { return m_notifier; }

    QString title() const;
    QString tableName() const { return m_order ? m_order->name : QString(); }
    PageState pageState() const;
    int lineCount() const { return int(m_notifier.state().products.size()); }
    OrderedLinesModel* lines() { return &m_lines; }
    bool isCancelDish() const { return m_notifier.state().isCancelDish; }
    QStringList markedDishes() const;
    int tabIndex() const { return m_tabIndex; }
    void setTabIndex(int index);
    double totalOrder() const { return m_notifier.state().totalOrder; }
    double totalDiscount() const { return m_notifier.state().totalDiscount; }
    double totalPayment() const { return m_notifier.state().totalPayment; }
    QVariantList grantedDiscounts() const;
    bool hasCustomer() const { return m_notifier.state().customer.has_value(); }
    QVariantMap customer() const;
    int pointUse() const { return m_notifier.state().pointUse; }
    QString pointUseLabel() const;
    QVariantList policies() const;
    QVariantList coupons() const;
    int commentStar() const;
    QStringList commentTicked() const;
    QString commentText() const;

    // The processing dialog's text for an event; "" for normal (the dialog closes).
    static QString processingText(CheckoutEvent event);

    // Loads the bill of the selected order (after the first frame, and "Thử lại" / pull).
    Q_INVOKABLE QCoro::QmlTask refresh();
    Q_INVOKABLE void changeCancelDish() { m_notifier.changeCancelDish(); }
    Q_INVOKABLE void removeDish(int row);
    // The cancel dialog confirmed with its reason.
    Q_INVOKABLE QCoro::QmlTask cancelDishes(const QString& reason);

    Q_INVOKABLE QCoro::QmlTask searchCustomer();
    // Yields true when the creation dialog may close.
    Q_INVOKABLE QCoro::QmlTask createCustomer(const QString& phone, const QString& familyName,
                                              const QString& givenName,
                                              const QString& birthdayText);
    Q_INVOKABLE QCoro::QmlTask findCreatedCustomer(const QString& phone);
    Q_INVOKABLE QCoro::QmlTask resetCustomer();
    Q_INVOKABLE void togglePolicy(int index);
    Q_INVOKABLE void changePointUse(int points) { m_notifier.changePointUse(points); }
    Q_INVOKABLE QCoro::QmlTask addCoupon();
    Q_INVOKABLE QCoro::QmlTask removeCoupon(int index);
    Q_INVOKABLE QCoro::QmlTask applyDiscounts();

    Q_INVOKABLE void resetComment() { m_notifier.resetComment(); }
    Q_INVOKABLE void changeCommentStar(int star) { m_notifier.changeCommentStar(star); }
    Q_INVOKABLE void changeCommentIdea(const QString& text) { m_notifier.changeCommentIdea(text); }
    Q_INVOKABLE void changeCommentCheckbox(const QString& text) {
        m_notifier.changeCommentCheckbox(text);
    }
    // "Thanh toán": yields true when the rating dialog is to open; a kept payment or choices
    // not yet applied come first (a kept payment found paid closes the screen).
    Q_INVOKABLE QCoro::QmlTask startPayment();
    // "Xác nhận" of the rating dialog; yields true when paid (the screen then closes).
    Q_INVOKABLE QCoro::QmlTask pay();

signals:
    void changed();
    // The search found nobody and the waiter asked to create the customer with this phone.
    void createCustomerRequested(const QString& phone);
    // The bill is paid: the screen closes.
    void paid();
    // The order left the home screen (closed on another device, which the waiter was told):
    // the screen closes rather than offer buttons for an order that is gone.
    void orderClosed();

private:
    void followState();
    void followEvent();
    void followHome();
    // Closes for an order gone once nothing runs on it any more.
    void closeIfGone();
    std::optional<OrderModel> order() const { return m_order; }
    // A payment flow ended: the screen closes when paid, or when the order went meanwhile.
    void endPaying(bool paid);

    CheckoutNotifier m_notifier;
    OrderedLinesModel m_lines;
    int m_tabIndex = 0;
    CheckoutEvent m_shownEvent = CheckoutEvent::normal;
    // The order the screen was opened for, kept until it closes whatever the home selects.
    std::optional<OrderModel> m_order;
    bool m_orderGone = false;
    bool m_closeAsked = false;
    int m_paying = 0;
};
