// The demo server's reading of what clients send, without sockets or a database. Input:
// "<mode>\n<payload>":
//   body       a request body: the bounded JSON parse, then every route's body reader;
//   fields     a JSON value: every field reader on each of its keys;
//   firestore  a document path, a newline, a body: the cloud store's path and field checks, and
//              the stored form of the fields passing those checks again unchanged;
//   query      a query string: the integer parameters and the printer-type list;
//   options    command-line arguments separated by NUL bytes.
// A reader either returns or refuses with a 4xx HttpError (std::invalid_argument for the
// options and the typed fields); anything else, a crash or a sanitizer report is a fault.

#include "fuzz_input.h"
#include "server/server_readers.h"

#include "bounded_json.h"
#include "firestore_value.h"
#include "http_util.h"
#include "options.h"
#include "request_fields.h"
#include "ticket.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using demo::HttpError;
using demo::Json;

// Runs a reader; only a refusal as a client error is expected.
void refusedAtMost(const std::function<void()>& read) {
    try {
        read();
    } catch (const HttpError& e) {
        if (e.status < 400 || e.status > 499) {
            std::fprintf(stderr, "refused with status %d: %s\n", e.status, e.what());
            std::abort();
        }
    }
}

void body(std::string_view payload) {
    httplib::Request req;
    req.body = std::string(payload);
    Json parsed;
    try {
        parsed = demo::parseJsonBody(req);
    } catch (const HttpError&) {
        return;
    }
    refusedAtMost([&] { demo::fuzz::readOrderBody(parsed); });
    refusedAtMost([&] { demo::fuzz::readDiscountBody(parsed); });
    refusedAtMost([&] { demo::fuzz::readPaymentBody(parsed); });
    for (std::int64_t printerType = 0; printerType <= 4; ++printerType) {
        demo::formatTicket(parsed, printerType);
    }
}

void fields(std::string_view payload) {
    const Json value = demo::parseBoundedJson(payload);
    if (value.is_discarded()) {
        return;
    }
    // A missing key is read too.
    std::vector<std::string> keys{"id"};
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            keys.push_back(it.key());
        }
    }
    for (const std::string& key : keys) {
        const char* k = key.c_str();
        refusedAtMost([&] { demo::integerField(value, k); });
        refusedAtMost([&] { demo::integerField(value, k, 1, demo::kMaxId); });
        refusedAtMost([&] { demo::integerField(value, k, -9999, 9999); });
        refusedAtMost([&] { demo::amountField(value, k); });
        refusedAtMost([&] { demo::textField(value, k); });
        refusedAtMost([&] { demo::optionalTextField(value, k); });
        refusedAtMost([&] { demo::amountField(value, k, demo::Amount::total); });
        refusedAtMost([&] { demo::embeddedJsonField(value, k); });
        refusedAtMost([&] { demo::embeddedJsonField(value, k, true); });
        refusedAtMost([&] { demo::arrayField(value, k); });
        if (const auto it = value.find(key); it != value.end()) {
            refusedAtMost([&] { demo::integerList(*it, k, 1, demo::kMaxId); });
        }
    }
    refusedAtMost([&] { demo::integerList(value, "list", 0, demo::kMaxId); });
}

void firestore(std::string_view payload) {
    const std::size_t newline = payload.find('\n');
    const std::string path(payload.substr(0, newline));
    const std::string text(newline == std::string_view::npos ? std::string_view()
                                                             : payload.substr(newline + 1));
    refusedAtMost([&] { demo::fuzz::readFirestoreRequest(path, text); });
    // A client writes back what it read: the form the server answers with passes as it is.
    const Json body = demo::parseBoundedJson(text);
    if (!body.is_object() || !body.contains("fields")) {
        return;
    }
    Json stored;
    try {
        stored = demo::normaliseFields(body["fields"]);
    } catch (const std::invalid_argument&) {
        return;
    }
    if (demo::normaliseFields(stored) != stored) {
        std::fprintf(stderr, "fields answered differ when sent back: %s\n", stored.dump().c_str());
        std::abort();
    }
}

void query(std::string_view payload) {
    httplib::Request req;
    httplib::detail::parse_query_text(std::string(payload), req.params);
    for (const char* name : {"order_id", "category", "type_order"}) {
        refusedAtMost([&] { demo::integerParam(req, name, 1, demo::kMaxId); });
    }
    refusedAtMost([&] {
        demo::integerList(Json(req.get_param_value("printer_type")), "printer_type", 0,
                          demo::kMaxId);
    });
}

void options(std::string_view payload) {
    std::vector<std::string> words{"restaurant-demo-server"};
    std::size_t at = 0;
    while (at <= payload.size()) {
        const std::size_t end = std::min(payload.find('\0', at), payload.size());
        words.emplace_back(payload.substr(at, end - at));
        at = end + 1;
    }
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    try {
        demo::parseOptions(static_cast<int>(words.size()), argv.data());
    } catch (const std::invalid_argument&) {
    }
}

struct Mode {
    const char* name;
    void (*run)(std::string_view);
};

const Mode modes[] = {{"body", &body},
                      {"fields", &fields},
                      {"firestore", &firestore},
                      {"query", &query},
                      {"options", &options}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Input input = fuzz::splitInput(data, size);
    modes[fuzz::pick(modes, input.mode)].run(input.payload);
    return 0;
}
