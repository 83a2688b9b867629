#include "firestore_routes.h"

#include "body_limit.h"
#include "bounded_json.h"
#include "credentials.h"
#include "firestore_store.h"
#include "http_util.h"

#include <regex>
#include <sstream>

namespace demo {

namespace {

// Every segment after ".../documents" is named: a doubled or trailing "/" is no path here.
const char* const kRoute = R"(/v1/projects/([^/]+)/databases/\(default\)/documents((?:/[^/]+)*))";

struct FirestoreError {
    int code;
    std::string status;
    std::string message;
};

struct Target {
    std::string project;
    std::string path; // relative to ".../documents"
    bool isDocument = false;
};

// One rule for every collection and document id, also for an id given at creation: an id
// that a path could not name would be a document that can never be read or deleted.
bool validSegment(const std::string& segment) {
    static const std::regex valid(R"([^/?#]{1,1500})");
    return std::regex_match(segment, valid) && segment != "." && segment != "..";
}

Target parseTarget(const httplib::Request& req) {
    Target target{req.matches[1].str(), "", false};
    std::istringstream rest(req.matches[2].str());
    std::string segment;
    int count = 0;
    while (std::getline(rest, segment, '/')) {
        if (segment.empty()) {
            continue;
        }
        if (!validSegment(segment)) {
            throw FirestoreError{400, "INVALID_ARGUMENT", "Invalid path segment: " + segment};
        }
        target.path += (target.path.empty() ? "" : "/") + segment;
        ++count;
    }
    target.isDocument = count > 0 && count % 2 == 0;
    return target;
}

std::string documentName(const Target& target, const std::string& path) {
    return "projects/" + target.project + "/databases/(default)/documents/" + path;
}

Json documentJson(const Target& target, const Document& document) {
    Json out = {{"name", documentName(target, document.path)}};
    if (!document.fields.empty()) {
        out["fields"] = document.fields;
    }
    out["createTime"] = document.createTime;
    out["updateTime"] = document.updateTime;
    return out;
}

Json requestFields(const httplib::Request& req) {
    const Json body = req.body.empty() ? Json::object() : parseBoundedJson(req.body);
    if (body.is_discarded() || !body.is_object()) {
        throw FirestoreError{400, "INVALID_ARGUMENT", "Invalid JSON payload received."};
    }
    try {
        return normaliseFields(body.value("fields", Json::object()));
    } catch (const std::invalid_argument& e) {
        throw FirestoreError{400, "INVALID_ARGUMENT", e.what()};
    }
}

void requireDocument(const Target& target) {
    if (!target.isDocument) {
        throw FirestoreError{400, "INVALID_ARGUMENT", "The path must name a document."};
    }
}

FirestoreError notFound(const Target& target) {
    return {404, "NOT_FOUND", "No document to update: " + documentName(target, target.path)};
}

Json get(ServerContext& ctx, const Target& target) {
    if (target.isDocument) {
        if (const auto document = getDocument(ctx.db, target.path)) {
            return documentJson(target, *document);
        }
        throw FirestoreError{404, "NOT_FOUND",
                             "Document \"" + documentName(target, target.path) + "\" not found."};
    }
    if (target.path.empty()) {
        throw FirestoreError{400, "INVALID_ARGUMENT", "A collection is required."};
    }
    Json documents = Json::array();
    for (const Document& document : listDocuments(ctx.db, target.path)) {
        documents.push_back(documentJson(target, document));
    }
    return documents.empty() ? Json::object() : Json{{"documents", documents}};
}

Json create(ServerContext& ctx, const Target& target, const httplib::Request& req) {
    if (target.isDocument || target.path.empty()) {
        throw FirestoreError{400, "INVALID_ARGUMENT", "Documents are added to a collection."};
    }
    const std::string id =
        req.has_param("documentId") ? req.get_param_value("documentId") : newDocumentId();
    if (!validSegment(id)) {
        throw FirestoreError{400, "INVALID_ARGUMENT", "Invalid document id."};
    }
    const auto document = createDocument(ctx.db, target.path + "/" + id, requestFields(req));
    if (!document) {
        throw FirestoreError{409, "ALREADY_EXISTS",
                             "Document already exists: " +
                                 documentName(target, target.path + "/" + id)};
    }
    return documentJson(target, *document);
}

// Sets the document; with updateMask.fieldPaths only the named top-level fields change.
Json patch(ServerContext& ctx, const Target& target, const httplib::Request& req) {
    requireDocument(target);
    const Json fields = requestFields(req);
    auto guard = ctx.db.lock();
    const auto existing = getDocument(ctx.db, target.path);
    const std::string exists = req.get_param_value("currentDocument.exists");
    if (exists == "true" && !existing) {
        throw notFound(target);
    }
    if (exists == "false" && existing) {
        throw FirestoreError{409, "ALREADY_EXISTS", "Document already exists."};
    }
    const std::size_t masks = req.get_param_value_count("updateMask.fieldPaths");
    Json result = fields;
    if (masks > 0) {
        result = existing ? existing->fields : Json::object();
        for (std::size_t i = 0; i < masks; ++i) {
            const std::string name = req.get_param_value("updateMask.fieldPaths", i);
            if (fields.contains(name)) {
                result[name] = fields[name];
            } else {
                result.erase(name);
            }
        }
    }
    return documentJson(target, setDocument(ctx.db, target.path, result));
}

Json remove(ServerContext& ctx, const Target& target) {
    requireDocument(target);
    deleteDocument(ctx.db, target.path);
    return Json::object();
}

void requireApiKey(const ServerContext& ctx, const httplib::Request& req) {
    if (!sameSecret(req.get_param_value("key"), ctx.keys.api)) {
        throw FirestoreError{403, "PERMISSION_DENIED", "The request is missing a valid API key."};
    }
}

void handle(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    try {
        requireApiKey(ctx, req);
        const Target target = parseTarget(req);
        if (req.method == "GET") {
            sendJson(res, get(ctx, target));
        } else if (req.method == "POST") {
            sendJson(res, create(ctx, target, req));
        } else if (req.method == "PATCH") {
            sendJson(res, patch(ctx, target, req));
        } else {
            sendJson(res, remove(ctx, target));
        }
    } catch (const FirestoreError& e) {
        sendJson(res, {{"error", {{"code", e.code}, {"message", e.message}, {"status", e.status}}}},
                 e.code);
    }
}

} // namespace

void registerFirestoreRoutes(httplib::Server& server, ServerContext& ctx) {
    const auto handler = [&ctx](const httplib::Request& req, httplib::Response& res) {
        handle(ctx, req, res);
    };
    server.Get(kRoute, handler);
    server.Post(kRoute, limitBody(handler));
    server.Patch(kRoute, limitBody(handler));
    server.Delete(kRoute, limitBody(handler));
}

} // namespace demo
