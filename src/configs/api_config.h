#pragma once

#include <QString>

// Endpoint addresses: the base address followed by a fixed path, by plain concatenation.
// Empty until the first changeApi.
struct ApiConfig {
    static inline QString baseUrl;
    static inline QString login;
    static inline QString category;
    static inline QString menuSearch;
    static inline QString qrCode;
    static inline QString dineInOrders;
    static inline QString confirmOrders;
    static inline QString ordersForTable;
    static inline QString promotion;
    static inline QString coupon;
    static inline QString blockCoupon;
    static inline QString customer;
    static inline QString policy;
    static inline QString inBillTmp;
    static inline QString listTableUsing;
    static inline QString printInBillOrder;

    static void changeApi(const QString& base);
};
