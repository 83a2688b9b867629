#include "seed.h"

#include "credentials.h"
#include "firestore_store.h"
#include "firestore_value.h"

namespace demo {

namespace {

constexpr const char* kDemoConfigPath = "configs/demo-restaurant";
constexpr const char* kUpdatePath = "app/update";

struct DemoWaiter {
    std::int64_t id;
    const char* name;
    const char* email;
    const char* username;
    const char* phone;
};

void seedRestaurant(Database& db) {
    db.run("INSERT INTO restaurant(id, name, description, address, table_status, current_status) "
           "VALUES(1, ?, ?, ?, 1, 'open')",
           {std::string("Nhà hàng Mirelo Demo"), std::string("Quán mộc, món Việt"),
            std::string("12 Lý Tự Trọng, Quận 1, TP. Hồ Chí Minh")});
    db.run("INSERT INTO settings(key, value) VALUES('access_code', '1234')");
}

void seedWaiters(Database& db) {
    const DemoWaiter waiters[] = {
        {1, "Nguyễn Văn An", "waiter@zadirav.vn", "waiter1", "0901234567"},
        {2, "Trần Thị Bình", "waiter2@zadirav.vn", "waiter2", "0907654321"},
    };
    for (const DemoWaiter& w : waiters) {
        const PasswordHash hash = hashPassword("123456");
        db.run("INSERT INTO waiters(id, name, email, username, phone, address, salt, "
               "password_hash, status, applied, myrole, mystatus) "
               "VALUES(?, ?, ?, ?, ?, ?, ?, ?, 1, 1, 'waiter', 'active')",
               {w.id, std::string(w.name), std::string(w.email), std::string(w.username),
                std::string(w.phone), std::string("TP. Hồ Chí Minh"), hash.salt, hash.hash});
    }
}

void seedTables(Database& db) {
    for (std::int64_t i = 1; i <= 15; ++i) {
        const std::string name = (i <= 8 ? "A" + std::to_string(i) : "B" + std::to_string(i - 8));
        db.run("INSERT INTO dining_tables(id, name, capacity, status, restaurant_id) "
               "VALUES(?, ?, ?, 0, 1)",
               {i, name, std::int64_t{i % 3 == 0 ? 6 : 4}});
    }
}

Json configFields(const std::string& name, const std::string& address, const std::string& ip,
                  bool orderOnline, int style, bool isLocal, bool active) {
    return toTypedFields(Json{{"address", address},
                              {"ip", ip},
                              {"name", name},
                              {"order_online", orderOnline},
                              {"style", style},
                              {"is_local", isLocal},
                              {"active", active}});
}

void seedCloudStore(Database& db) {
    setDocument(db, kDemoConfigPath,
                configFields("Nhà hàng Mirelo Demo", "12 Lý Tự Trọng, Quận 1, TP. Hồ Chí Minh",
                             "http://127.0.0.1/api", true, 1, false, true));
    setDocument(db, "configs/kaviro-closed",
                configFields("Kaviro Lẩu hấp (ngừng hoạt động)", "45 Nguyễn Huệ, Quận 1",
                             "http://127.0.0.1:9/api", false, 2, false, false));
    setDocument(db, "configs/local-test",
                configFields("Máy thử nội bộ", "Phòng kỹ thuật", "http://127.0.0.1:8/api", true, 2,
                             true, true));
    setDocument(db, "devices/current", toTypedFields(Json{{"id", "-1"}, {"value", 0}}));
    Json update = toTypedFields(Json{{"version", "V1.2.0"},
                                     {"note", "Bản phát hành hiện tại"},
                                     {"apk_link", "http://127.0.0.1/downloads/app.apk"}});
    update["time_release"] = timestampValue("2024-05-01T05:30:00Z");
    setDocument(db, kUpdatePath, update);
}

void setStringField(Database& db, const std::string& path, const char* field,
                    const std::string& value) {
    auto document = getDocument(db, path);
    if (!document) {
        return;
    }
    const Json wanted = {{"stringValue", value}};
    if (document->fields.value(field, Json()) != wanted) {
        document->fields[field] = wanted;
        setDocument(db, path, document->fields);
    }
}

} // namespace

void seedIfEmpty(Database& db) {
    Transaction tx(db);
    if (!db.query("SELECT 1 FROM restaurant").empty()) {
        return;
    }
    seedRestaurant(db);
    seedWaiters(db);
    seedTables(db);
    seedCloudStore(db);
    tx.commit();
}

void ensureMenu(Database& db, const std::string& kind, const Menu& menu) {
    Transaction tx(db);
    const auto stored = db.query("SELECT value FROM settings WHERE key = 'menu_kind'");
    if (!stored.empty() && stored.front().text(0) == kind) {
        return;
    }
    db.run("DELETE FROM dishes");
    db.run("DELETE FROM categories");
    std::int64_t position = 0;
    for (const MenuCategory& c : menu.categories) {
        db.run("INSERT INTO categories(id, parent_id, title, slug, description, position) "
               "VALUES(?, ?, ?, ?, ?, ?)",
               {c.id, c.parentId ? SqlValue(*c.parentId) : SqlValue(nullptr), c.title, c.slug,
                c.description ? SqlValue(*c.description) : SqlValue(nullptr), position++});
    }
    position = 0;
    for (const MenuDish& d : menu.dishes) {
        const SqlValue combo =
            d.comboParts.empty() ? SqlValue(nullptr) : SqlValue(Json(d.comboParts).dump());
        db.run("INSERT INTO dishes(id, category_id, name, slug, menu_number, unit_price, "
               "discount_price, currency_code, description, unit, printer_type, tax, "
               "combo_parts, colour, position) "
               "VALUES(?, ?, ?, ?, ?, ?, NULL, 'VND', ?, ?, ?, ?, ?, ?, ?)",
               {d.id, d.categoryId, d.name, d.slug, d.menuNumber, std::to_string(d.unitPrice),
                d.description ? SqlValue(*d.description) : SqlValue(nullptr), d.unit,
                std::int64_t{d.printerType}, d.tax, combo, std::int64_t{d.colour}, position++});
    }
    db.run("INSERT INTO settings(key, value) VALUES('menu_kind', ?) "
           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
           {kind});
    tx.commit();
}

void refreshServerAddress(Database& db, int port) {
    const std::string origin = "http://127.0.0.1:" + std::to_string(port);
    Transaction tx(db);
    setStringField(db, kDemoConfigPath, "ip", origin + "/api");
    setStringField(db, kUpdatePath, "apk_link", origin + "/downloads/app.apk");
    tx.commit();
}

} // namespace demo
