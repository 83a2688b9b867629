/*
 * Rebuilds the shared endpoint addresses from one base, so switching servers takes a single call.
 */
#include "api_config.h"

// The paths start with a slash, so a base that ends in one would produce a double slash. Strings
// copied out earlier keep the old address; read the fields again after a change.
void ApiConfig::changeApi(const QString& base) {
    baseUrl = base;
    login = base + QStringLiteral("/v1/login");
    category = base + QStringLiteral("/v1/make-waiter-restaurant-category");
    menuSearch = base + QStringLiteral("/v1/make-menu-search");
    qrCode = base + QStringLiteral("/v1/qr-code");
    dineInOrders = base + QStringLiteral("/v1/make-dine-in-orders");
    confirmOrders = base + QStringLiteral("/v1/confirm-orders");
    ordersForTable = base + QStringLiteral("/v1/orders-for-table");
    promotion = base + QStringLiteral("/v1/mock-api-promotion");
    coupon = base + QStringLiteral("/v1/mock-api-coupon");
    blockCoupon = base + QStringLiteral("/v1/mock-api-block-coupon");
    customer = base + QStringLiteral("/v1/mock-api-customer");
    policy = base + QStringLiteral("/v1/mock-api-policy");
    inBillTmp = base + QStringLiteral("/v1/in-bill-tmp");
    // This path and the next one are under v2, unlike those above.
    listTableUsing = base + QStringLiteral("/v2/list-table-using");
    printInBillOrder = base + QStringLiteral("/v2/print-in-bill-order");
}
