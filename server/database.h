#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace demo {

using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;

struct Row {
    std::vector<SqlValue> values;

    bool isNull(std::size_t i) const;
    std::int64_t integer(std::size_t i) const;
    double real(std::size_t i) const;
    std::string text(std::size_t i) const;
};

// One SQLite connection shared by all request threads; callers hold lock() around
// everything that must be seen as one step.
class Database {
public:
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void exec(const std::string& script);
    std::vector<Row> query(const std::string& sql, const std::vector<SqlValue>& params = {});
    // Runs a statement and returns the number of rows it changed.
    std::int64_t run(const std::string& sql, const std::vector<SqlValue>& params = {});
    std::int64_t lastInsertId() const;
    std::unique_lock<std::recursive_mutex> lock();

private:
    void createSchema();
    // Only ever called with the fixed names of createSchema.
    void addMissingColumn(const std::string& table, const std::string& column,
                          const std::string& type);

    sqlite3* db_ = nullptr;
    std::recursive_mutex mutex_;
};

// Rolls back unless committed, so an exception in a handler leaves no half-done change.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& db_;
    std::unique_lock<std::recursive_mutex> lock_;
    bool done_ = false;
};

} // namespace demo
