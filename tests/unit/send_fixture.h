#pragma once

// A sending of collected dishes as the kitchen tests make it: an order, its dishes collected on
// the device, and the server, printers and cloud of KitchenFixture.

#include "core/storages/local_storage.h"
#include "kitchen_fixture.h"
#include "ui/pages/home/home_notifier.h"

struct SendFixture {
    KitchenFixture kitchen;
    std::unique_ptr<FakeDialogService> dialogs;
    const OrderModel order{41, QStringLiteral("A3"), QStringLiteral("DH000041")};
    const QString notPrinted = QStringLiteral("Đã gọi món, nhưng không thể in hoá đơn");

    // A fresh server, printers, cloud and dialogs for each test, and gone after it.
    void startSending() {
        kitchen.install();
        dialogs = std::make_unique<FakeDialogService>();
    }
    void stopSending() {
        dialogs.reset();
        KitchenFixture::uninstall();
    }

    static ProductModel dish(int id, int portions, std::optional<int> printerType) {
        ProductModel product;
        product.id = id;
        product.name = QStringLiteral("Món %1").arg(id);
        product.unitPrice = QStringLiteral("50000");
        product.numberSelecting = portions;
        product.printerType = printerType;
        return product;
    }

    // The dishes collected on the device for the order, as the cart hands them over.
    std::vector<ProductModel> collect(std::vector<std::pair<ProductModel, int>> dishes) {
        for (const auto& [product, portions] : dishes)
            for (int i = 0; i < portions; ++i)
                localStorageProvider().updateProductsSelecting(order.id, product);
        return localStorageProvider().getProductsSelecting().front().products;
    }

    std::optional<QString> send(const std::vector<ProductModel>& products,
                                const QString& note = QStringLiteral("ít cay")) {
        return await(homeProvider().processOrder(order, note, products, 200000.0));
    }

    bool collectionKept() const {
        const auto selections = localStorageProvider().getProductsSelecting();
        return std::any_of(selections.begin(), selections.end(),
                           [&](const ProductSelectingModel& s) { return s.orderId == order.id; });
    }

    static ProductCheckoutModel billLine(int id, int cancel) {
        ProductCheckoutModel line;
        line.id = id;
        line.quantity = 3;
        line.unitPrice = QStringLiteral("50000");
        line.name = QStringLiteral("Món %1").arg(id);
        line.quantityCancel = cancel;
        line.printerType = 2;
        return line;
    }
};
