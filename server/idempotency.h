#pragma once

#include "database.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace demo {

// The request's "Idempotency-Key", "" when it has none; a key over 200 characters is refused
// with 400.
std::string idempotencyKey(const httplib::Request& req);
// The same request whatever its spacing and key order; another order, other dishes or other
// amounts give another digest.
std::string jsonDigest(const nlohmann::ordered_json& body);

// Runs `change` in one transaction and answers its JSON; `body` is the request's, as parsed. With
// an "Idempotency-Key" header the answer is stored with the change, and a repeated key gets the
// stored answer again without running `change`, so a request retried after a lost answer is applied
// once. A key used before for another route or another body is refused with 422.
void answerOnce(Database& db, const httplib::Request& req, const nlohmann::ordered_json& body,
                httplib::Response& res, const std::string& route,
                const std::function<nlohmann::ordered_json()>& change);

// The pieces of answerOnce for a route that finishes its work outside one transaction: true
// when `key` has an answer kept already, which is then sent (422 as above).
bool sendKeptAnswer(Database& db, const std::string& key, const std::string& route,
                    const std::string& digest, httplib::Response& res);
// Keeps `answer` for `key` (nothing without a key); a key kept meanwhile keeps its answer.
void keepAnswer(Database& db, const std::string& key, const std::string& route,
                const std::string& digest, const nlohmann::ordered_json& answer);

} // namespace demo
