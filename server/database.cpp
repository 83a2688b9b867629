#include "database.h"

#include <sqlite3.h>

#include <stdexcept>

namespace demo {

namespace {

const char* const kSchema = R"sql(
CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS restaurant(
    id INTEGER PRIMARY KEY, name TEXT NOT NULL, description TEXT, address TEXT,
    table_status INTEGER, current_status TEXT);
CREATE TABLE IF NOT EXISTS waiters(
    id INTEGER PRIMARY KEY, name TEXT NOT NULL, email TEXT UNIQUE, username TEXT UNIQUE,
    phone TEXT, address TEXT, salt TEXT NOT NULL, password_hash TEXT NOT NULL,
    status INTEGER, applied INTEGER, myrole TEXT, mystatus TEXT);
CREATE TABLE IF NOT EXISTS tokens(
    token_hash TEXT PRIMARY KEY, waiter_id INTEGER NOT NULL REFERENCES waiters(id),
    created_at TEXT NOT NULL, expires_at INTEGER);
CREATE TABLE IF NOT EXISTS dining_tables(
    id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, capacity INTEGER, status INTEGER,
    restaurant_id INTEGER);
CREATE TABLE IF NOT EXISTS categories(
    id INTEGER PRIMARY KEY, parent_id INTEGER REFERENCES categories(id), title TEXT NOT NULL,
    slug TEXT, description TEXT, image TEXT, position INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS dishes(
    id INTEGER PRIMARY KEY, category_id INTEGER NOT NULL REFERENCES categories(id),
    name TEXT NOT NULL, slug TEXT, menu_number INTEGER, unit_price TEXT NOT NULL,
    discount_price TEXT, currency_code TEXT, description TEXT, unit TEXT NOT NULL,
    printer_type INTEGER, tax REAL NOT NULL, combo_parts TEXT, colour INTEGER NOT NULL,
    position INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS orders(
    id INTEGER PRIMARY KEY AUTOINCREMENT, code TEXT NOT NULL, waiter_id INTEGER,
    type_order INTEGER NOT NULL, open INTEGER NOT NULL DEFAULT 1,
    times_order INTEGER NOT NULL DEFAULT 0, created_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS order_tables(
    table_id INTEGER PRIMARY KEY REFERENCES dining_tables(id),
    order_id INTEGER NOT NULL REFERENCES orders(id));
CREATE TABLE IF NOT EXISTS order_lines(
    order_id INTEGER NOT NULL REFERENCES orders(id), dish_id INTEGER NOT NULL,
    name TEXT NOT NULL, unit TEXT NOT NULL, unit_price TEXT NOT NULL, tax REAL NOT NULL,
    printer_type INTEGER, quantity INTEGER NOT NULL, PRIMARY KEY(order_id, dish_id));
CREATE TABLE IF NOT EXISTS idempotency_keys(
    key TEXT PRIMARY KEY, route TEXT NOT NULL, status INTEGER NOT NULL, body TEXT NOT NULL,
    request_digest TEXT);
CREATE TABLE IF NOT EXISTS unprinted_bills(
    key TEXT PRIMARY KEY, order_id INTEGER NOT NULL REFERENCES orders(id),
    request_digest TEXT NOT NULL, bill TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS printed_tickets(
    key TEXT NOT NULL, printer TEXT NOT NULL, PRIMARY KEY(key, printer));
CREATE TABLE IF NOT EXISTS documents(
    path TEXT PRIMARY KEY, collection TEXT NOT NULL, fields TEXT NOT NULL,
    create_time TEXT NOT NULL, update_time TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS documents_collection ON documents(collection);
CREATE TABLE IF NOT EXISTS customers(
    id INTEGER PRIMARY KEY, restaurant_id INTEGER NOT NULL, phone TEXT NOT NULL,
    name TEXT NOT NULL, dob TEXT, point INTEGER, level TEXT, exchange INTEGER,
    UNIQUE(restaurant_id, phone));
CREATE TABLE IF NOT EXISTS policies(
    id TEXT PRIMARY KEY, restaurant_id INTEGER NOT NULL, name TEXT NOT NULL, type INTEGER,
    discount TEXT NOT NULL, level TEXT, position INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS coupons(
    id TEXT PRIMARY KEY, restaurant_id INTEGER NOT NULL, code TEXT NOT NULL, type INTEGER,
    discount TEXT NOT NULL, held_by INTEGER, used_by INTEGER, position INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS discount_applications(
    id INTEGER PRIMARY KEY AUTOINCREMENT, order_id INTEGER NOT NULL, customer_id INTEGER,
    points INTEGER NOT NULL, coupon_ids TEXT NOT NULL, total_order REAL NOT NULL,
    vouchers TEXT NOT NULL, dish_quantities TEXT);
CREATE TABLE IF NOT EXISTS payments(
    order_id INTEGER PRIMARY KEY REFERENCES orders(id), paid_at TEXT NOT NULL,
    waiter_id INTEGER, customer_id INTEGER, points_used INTEGER NOT NULL,
    total_order REAL NOT NULL, total_discount REAL NOT NULL, amount_paid REAL NOT NULL,
    lines TEXT NOT NULL, vouchers TEXT NOT NULL, create_vouchers TEXT NOT NULL,
    comment TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS push_messages(
    id INTEGER PRIMARY KEY AUTOINCREMENT, received_at TEXT NOT NULL, body TEXT NOT NULL);
)sql";

void check(sqlite3* db, int rc, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
    }
}

class Statement {
public:
    Statement(sqlite3* db, const std::string& sql, const std::vector<SqlValue>& params)
        : db_(db) {
        check(db, sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr), "prepare");
        for (std::size_t i = 0; i < params.size(); ++i) {
            bind(static_cast<int>(i + 1), params[i]);
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool step() {
        const int rc = sqlite3_step(stmt_);
        check(db_, rc, "step");
        return rc == SQLITE_ROW;
    }

    Row row() const {
        Row row;
        const int n = sqlite3_column_count(stmt_);
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(stmt_, i)) {
            case SQLITE_INTEGER:
                row.values.emplace_back(std::int64_t{sqlite3_column_int64(stmt_, i)});
                break;
            case SQLITE_FLOAT:
                row.values.emplace_back(sqlite3_column_double(stmt_, i));
                break;
            case SQLITE_NULL:
                row.values.emplace_back(nullptr);
                break;
            default:
                row.values.emplace_back(
                    std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i)),
                                static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i))));
            }
        }
        return row;
    }

private:
    void bind(int index, const SqlValue& value) {
        int rc = SQLITE_OK;
        if (std::holds_alternative<std::nullptr_t>(value)) {
            rc = sqlite3_bind_null(stmt_, index);
        } else if (const auto* i = std::get_if<std::int64_t>(&value)) {
            rc = sqlite3_bind_int64(stmt_, index, *i);
        } else if (const auto* d = std::get_if<double>(&value)) {
            rc = sqlite3_bind_double(stmt_, index, *d);
        } else {
            const auto& s = std::get<std::string>(value);
            rc = sqlite3_bind_text(stmt_, index, s.data(), static_cast<int>(s.size()),
                                   SQLITE_TRANSIENT);
        }
        check(db_, rc, "bind");
    }

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

} // namespace

bool Row::isNull(std::size_t i) const {
    return std::holds_alternative<std::nullptr_t>(values.at(i));
}

std::int64_t Row::integer(std::size_t i) const {
    const auto& v = values.at(i);
    if (const auto* d = std::get_if<double>(&v)) {
        return static_cast<std::int64_t>(*d);
    }
    return std::get<std::int64_t>(v);
}

double Row::real(std::size_t i) const {
    const auto& v = values.at(i);
    if (const auto* n = std::get_if<std::int64_t>(&v)) {
        return static_cast<double>(*n);
    }
    return std::get<double>(v);
}

std::string Row::text(std::size_t i) const {
    const auto& v = values.at(i);
    if (const auto* n = std::get_if<std::int64_t>(&v)) {
        return std::to_string(*n);
    }
    return std::get<std::string>(v);
}

Database::Database(const std::filesystem::path& file) {
    if (sqlite3_open(file.string().c_str(), &db_) != SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open database " + file.string() + ": " + message);
    }
    sqlite3_busy_timeout(db_, 5000);
    exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
    createSchema();
}

Database::~Database() {
    sqlite3_close(db_);
}

void Database::exec(const std::string& script) {
    auto guard = lock();
    char* error = nullptr;
    if (sqlite3_exec(db_, script.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("sql: " + message);
    }
}

std::vector<Row> Database::query(const std::string& sql, const std::vector<SqlValue>& params) {
    auto guard = lock();
    Statement stmt(db_, sql, params);
    std::vector<Row> rows;
    while (stmt.step()) {
        rows.push_back(stmt.row());
    }
    return rows;
}

std::int64_t Database::run(const std::string& sql, const std::vector<SqlValue>& params) {
    auto guard = lock();
    Statement stmt(db_, sql, params);
    while (stmt.step()) {
    }
    return sqlite3_changes(db_);
}

std::int64_t Database::lastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

std::unique_lock<std::recursive_mutex> Database::lock() {
    return std::unique_lock<std::recursive_mutex>(mutex_);
}

void Database::addMissingColumn(const std::string& table, const std::string& column,
                                const std::string& type) {
    if (query("SELECT 1 FROM pragma_table_info(?) WHERE name = ?", {table, column}).empty()) {
        exec("ALTER TABLE " + table + " ADD COLUMN " + column + " " + type);
    }
}

void Database::createSchema() {
    exec(kSchema);
    // Data folders of older versions: their rows keep a null there (a key without digest, a
    // token without end, a discount application that named no dish quantities).
    addMissingColumn("idempotency_keys", "request_digest", "TEXT");
    addMissingColumn("tokens", "expires_at", "INTEGER");
    addMissingColumn("discount_applications", "dish_quantities", "TEXT");
}

Transaction::Transaction(Database& db)
    : db_(db)
    , lock_(db.lock()) {
    db_.exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (!done_) {
        try {
            db_.exec("ROLLBACK");
        } catch (...) {
            // Nothing more can be done while unwinding.
        }
    }
}

void Transaction::commit() {
    db_.exec("COMMIT");
    done_ = true;
}

} // namespace demo
