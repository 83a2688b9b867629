#pragma once

#include "database.h"
#include "server_context.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace demo {

// The request's "Idempotency-Key", "" when it has none or keys are ignored; a key over 200
// characters is refused with 400. Every use of a key goes through here, so "" is all it
// takes for a request to be applied as if it had none.
std::string idempotencyKey(const ServerContext& ctx, const httplib::Request& req);
// Puts the key idempotencyKey accepts on the answer, whatever the answer: the client learns
// that its retries are safe. Nothing without a key, for a refused one or with keys ignored.
void echoIdempotencyKey(const ServerContext& ctx, const httplib::Request& req,
                        httplib::Response& res);
// The same request whatever its spacing and key order; another order, other dishes or other
// amounts give another digest.
std::string jsonDigest(const nlohmann::ordered_json& body);

// Runs `change` in one transaction and answers its JSON; `body` is the request's, as parsed.
// With a key (as idempotencyKey gives it) the answer is stored with the change, and a repeated
// key gets the stored answer again without running `change`, so a request retried after a lost
// answer is applied once. A key used before for another route or another body is refused with
// 422.
void answerOnce(ServerContext& ctx, const httplib::Request& req, const nlohmann::ordered_json& body,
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
