/*
 * Tallies the sendings stored on the device per order, so that lookups need no storage access.
 * Changes of the collection, the session state or the sendings each trigger read(), which builds
 * everything anew in local variables, then replaces both members before emitting changed().
 * Listeners thus never see a half-built tally.
 */
#include "kept_sendings.h"

#include "base/models/kitchen_sending_model.h"
#include "base/state/registry.h"
#include "core/storages/local_storage.h"
#include "order_session.h"
#include "session_providers.h"

#include <algorithm>

namespace {

bool waits(const PendingSending& kept) {
    return kept.kind == sending_kind::order || kept.kind == sending_kind::cancel;
}

} // namespace

KeptSendings::KeptSendings(QObject* parent)
    : QObject(parent) {
    connect(&productsSelectingByOrderProvider(), &AsyncValue::changed, this, &KeptSendings::read);
    connect(&orderSession(), &OrderSession::stateChanged, this, &KeptSendings::read);
    connect(&orderSession(), &OrderSession::sendingsChanged, this, &KeptSendings::read);
    read();
}

void KeptSendings::read() {
    QHash<int, DishesInFlight> inFlight;
    QList<int> waiting;
    // An order whose sending cannot be read counts as nothing waiting in its cart.
    QList<int> unreadable;
    try {
        for (const PendingSending& kept : localStorageProvider().getPendingSendings()) {
            if (!waits(kept))
                continue;
            if (!waiting.contains(kept.orderId))
                waiting << kept.orderId;
            DishesInFlight& order = inFlight[kept.orderId];
            order.waiting = true;
            if (kept.kind != sending_kind::order)
                continue;
            try {
                const auto sending = rec::fromJsonText<KitchenSendingModel>(kept.body);
                // Two products, 3 portions at 20000 and 1 at 50000, add 2 to dishes and 110000 to
                // amount.
                order.dishes += int(sending.products.size());
                for (const ProductModel& product : sending.products)
                    order.amount += product.unitPriceValue() * product.numberSelecting;
            } catch (const std::exception&) {
                // Removal waits until the loop ends: a later row of the same order, such as a
                // cancellation, would otherwise create the entry again. The order stays in
                // ordersWaiting().
                unreadable << kept.orderId;
            }
        }
        for (int orderId : unreadable)
            inFlight.remove(orderId);
    } catch (const std::exception&) {
        // Drops what was tallied before the failure too, so no partial count is shown.
        inFlight.clear();
        waiting.clear();
    }
    std::sort(waiting.begin(), waiting.end());
    m_inFlight = std::move(inFlight);
    m_ordersWaiting = std::move(waiting);
    emit changed();
}

KeptSendings& keptSendings() {
    return Registry::instance().get<KeptSendings>(QStringLiteral("keptSendings"),
                                                  [] { return new KeptSendings(nullptr); });
}
