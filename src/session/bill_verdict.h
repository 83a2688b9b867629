#pragma once

// Whether a sending whose answer was lost is on the order's bill: the bill read before it was
// sent against the bill read now, for the dishes it sent. Only these dishes count, so another
// device ordering other dishes meanwhile changes nothing; one ordering the same dishes makes
// the verdict unclear, and the waiter decides.

#include "base/models/product_checkout_model.h"
#include "base/models/product_model.h"

#include <QString>
#include <optional>
#include <vector>

enum class BillVerdict {
    onTheBill,    // every dish changed by exactly what was sent (portions, or cancelled ones)
    notOnTheBill, // none of them changed
    unclear,      // anything else, or a bill that could not be read
};

BillVerdict sendingOnTheBill(const std::optional<std::vector<ProductCheckoutModel>>& before,
                             const std::optional<std::vector<ProductCheckoutModel>>& now,
                             const std::vector<ProductModel>& portions);

// The same for a cancellation, from the lines as the bill showed them when it was made (their
// quantities, and the portions cancelled as negative quantityCancel).
BillVerdict cancellationOnTheBill(const std::vector<ProductCheckoutModel>& cancelled,
                                  const std::optional<std::vector<ProductCheckoutModel>>& now);

// One line per dish sent: its name, the portions sent, and what the bill showed before and
// shows now ("?" where it could not be read).
QString billComparison(const std::optional<std::vector<ProductCheckoutModel>>& before,
                       const std::optional<std::vector<ProductCheckoutModel>>& now,
                       const std::vector<ProductModel>& portions);
