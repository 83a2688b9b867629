#pragma once

#include "database.h"
#include "firestore_value.h"

#include <optional>
#include <string>
#include <vector>

namespace demo {

// A cloud-store document; `path` is relative to ".../documents", e.g. "configs/abc".
struct Document {
    std::string path;
    Json fields;
    std::string createTime;
    std::string updateTime;
};

std::optional<Document> getDocument(Database& db, const std::string& path);
std::vector<Document> listDocuments(Database& db, const std::string& collection);
// Empty when a document of that path exists already.
std::optional<Document> createDocument(Database& db, const std::string& path, const Json& fields);
// Replaces all fields, creating the document when missing.
Document setDocument(Database& db, const std::string& path, const Json& fields);
bool deleteDocument(Database& db, const std::string& path);
std::string newDocumentId();

} // namespace demo
