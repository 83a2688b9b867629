#pragma once

// What the print and payment requests share: a bill line as a ticket or the bill shows it, and
// the server's whole-number answers.

#include "base/json/record.h"
#include "base/models/product_checkout_model.h"

#include <QByteArray>
#include <optional>

// A bill line on a ticket: the cancellation ticket counts the portions cancelled and names the
// printer before the tax, the bill counts the portions ordered and names the tax first.
enum class TicketKind { cancellation, bill };

rec::Json checkoutLine(const ProductCheckoutModel& item, TicketKind kind);

// The whole number the body reads as, white space around it ignored.
std::optional<int> wholeNumber(const QByteArray& body);
