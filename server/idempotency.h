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

// Runs `change` in one transaction and answers its JSON. With an "Idempotency-Key" header the
// answer is stored with the change, and a repeated key gets the stored answer again without
// running `change`, so a request retried after a lost answer is applied once. A key used before
// for another route or another body is refused with 422.
void answerOnce(Database& db, const httplib::Request& req, httplib::Response& res,
                const std::string& route, const std::function<nlohmann::ordered_json()>& change);

struct KeptAnswer {
    nlohmann::ordered_json body;
    bool keep = true;
};

// As answerOnce, for a change that can fail after its work: an answer with `keep` false is
// sent while the change is rolled back and the key is not remembered, so the request can be
// made again with the same key.
void answerOnceIfKept(Database& db, const httplib::Request& req, httplib::Response& res,
                      const std::string& route, const std::function<KeptAnswer()>& change);

} // namespace demo
