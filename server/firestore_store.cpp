#include "firestore_store.h"

#include <openssl/rand.h>

#include <stdexcept>

namespace demo {

namespace {

std::string parentCollection(const std::string& path) {
    return path.substr(0, path.rfind('/'));
}

Document fromRow(const Row& row) {
    return {row.text(0), Json::parse(row.text(1)), row.text(2), row.text(3)};
}

} // namespace

std::optional<Document> getDocument(Database& db, const std::string& path) {
    const auto rows = db.query(
        "SELECT path, fields, create_time, update_time FROM documents WHERE path = ?", {path});
    if (rows.empty()) {
        return std::nullopt;
    }
    return fromRow(rows.front());
}

std::vector<Document> listDocuments(Database& db, const std::string& collection) {
    std::vector<Document> documents;
    for (const Row& row : db.query("SELECT path, fields, create_time, update_time FROM documents "
                                   "WHERE collection = ? ORDER BY path",
                                   {collection})) {
        documents.push_back(fromRow(row));
    }
    return documents;
}

std::optional<Document> createDocument(Database& db, const std::string& path, const Json& fields) {
    const std::string now = nowTimestamp();
    const auto changed = db.run("INSERT INTO documents(path, collection, fields, create_time, "
                                "update_time) VALUES(?, ?, ?, ?, ?) ON CONFLICT(path) DO NOTHING",
                                {path, parentCollection(path), fields.dump(), now, now});
    if (changed == 0) {
        return std::nullopt;
    }
    return Document{path, fields, now, now};
}

Document setDocument(Database& db, const std::string& path, const Json& fields) {
    auto guard = db.lock();
    const std::string now = nowTimestamp();
    db.run("INSERT INTO documents(path, collection, fields, create_time, update_time) "
           "VALUES(?, ?, ?, ?, ?) ON CONFLICT(path) DO UPDATE SET fields = excluded.fields, "
           "update_time = excluded.update_time",
           {path, parentCollection(path), fields.dump(), now, now});
    return *getDocument(db, path);
}

bool deleteDocument(Database& db, const std::string& path) {
    return db.run("DELETE FROM documents WHERE path = ?", {path}) > 0;
}

std::string newDocumentId() {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[20];
    if (RAND_bytes(random, sizeof random) != 1) {
        throw std::runtime_error("no random bytes");
    }
    std::string id;
    for (unsigned char byte : random) {
        id.push_back(alphabet[byte % (sizeof alphabet - 1)]);
    }
    return id;
}

} // namespace demo
