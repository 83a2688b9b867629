#pragma once

// The readers of request bodies that are private to their route files. Each server_reader_*.cpp
// compiles one route file in, so the fuzz target reaches its reader without a database or a
// socket, and the server's files stay as they are. A reader returns or throws demo::HttpError.

#include <nlohmann/json.hpp>

#include <string>

namespace demo::fuzz {

// "/v1/confirm-orders": the order, its total and the dishes sent or cancelled.
void readOrderBody(const nlohmann::ordered_json& body);
// "/v1/mock-api-policy": the coupons, the policy, the dishes and the points of a discount request.
void readDiscountBody(const nlohmann::ordered_json& body);
// "/v1/in-bill-tmp": the payment.
void readPaymentBody(const nlohmann::ordered_json& body);
// The cloud store's document routes: the path after the API root and the document's fields.
// Returns false when the path is not one of those routes.
bool readFirestoreRequest(const std::string& path, const std::string& body);

} // namespace demo::fuzz
