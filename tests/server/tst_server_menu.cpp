/*
 * Checks the menu a DemoServer answers over HTTP and the menu demo::generateMenu builds in memory.
 * initTestCase starts one server, logs in and keeps the category list. The tests on the demo menu
 * only read from that server, so they can run in any order. They compare the kept categories with
 * dishes fetched anew, joined by category_id. The generator test needs no server, and the large
 * menu gets one of its own.
 */
#include "demo_process.h"
#include "menu_generator.h"
#include "test_registry.h"

#include <QtTest>

#include <map>
#include <set>

namespace tst_server_menu {

// Categories, dishes and pictures of the demo menu, and the large generated menu.
class ServerMenuTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void categoriesNestSubCategories();
    void everyDishBelongsToAListedSection();
    void dishesCarryPricesUnitsAndPrinterTypes();
    void combosListTheirParts();
    void categoryFilterKeepsItsSubCategories();
    void dishPicturesAreServed();
    void generatorSpreadsDishesOverSections_data();
    void generatorSpreadsDishesOverSections();
    void largeMenuIsServed();

private:
    Json dishes(const std::string& category = {});

    std::unique_ptr<DemoServer> server_;
    std::string token_;
    // Filled once by initTestCase and only read afterwards, which lets a test hold a pointer into
    // it.
    Json categories_;
};

// QtTest runs this once before the tests and skips them all if a check here fails, so they may
// rely on a running server and a fetched list.
void ServerMenuTest::initTestCase() {
    server_ = std::make_unique<DemoServer>();
    QVERIFY(server_->started());
    token_ = server_->login();
    const Answer a = server_->get("/api/v1/make-waiter-restaurant-category", token_);
    QCOMPARE(a.status, 200);
    QCOMPARE(a.json["data"]["status"].get<int>(), 200);
    categories_ = a.json["data"]["data"];
}

// An empty category asks for the whole menu. A failed request gives a null Json, over which a loop
// runs zero times, so callers also need a check on size or content.
Json ServerMenuTest::dishes(const std::string& category) {
    const Answer a = server_->get("/api/v1/make-menu-search?category=" + category, token_);
    return a.status == 200 ? a.json["data"]["data"] : Json();
}

void ServerMenuTest::categoriesNestSubCategories() {
    QVERIFY(categories_.size() >= 5);
    int withChildren = 0;
    std::set<std::int64_t> seen;
    for (const auto& c : categories_) {
        QVERIFY(c["id"].is_number_integer());
        QVERIFY(c["title"].is_string());
        // One set serves both levels, so a sub-category may not reuse the id of a top category
        // either.
        QVERIFY(seen.insert(c["id"].get<std::int64_t>()).second);
        for (const auto& child : c["children"]) {
            QVERIFY(child["title"].is_string());
            QVERIFY(!child.contains("children"));
            QVERIFY(seen.insert(child["id"].get<std::int64_t>()).second);
        }
        withChildren += c["children"].empty() ? 0 : 1;
    }
    QVERIFY(withChildren >= 2);
}

void ServerMenuTest::everyDishBelongsToAListedSection() {
    std::set<std::int64_t> sections;
    for (const auto& c : categories_) {
        // A category with children is no section itself: category 1 with children 2 and 3 adds
        // only 2 and 3, and a dish filed directly under 1 would fail below.
        if (c["children"].empty()) {
            sections.insert(c["id"].get<std::int64_t>());
        }
        for (const auto& child : c["children"]) {
            sections.insert(child["id"].get<std::int64_t>());
        }
    }
    const Json all = dishes();
    QVERIFY(all.size() >= 50);
    std::set<std::int64_t> ids;
    for (const auto& d : all) {
        QVERIFY2(sections.count(d["category_id"].get<std::int64_t>()), d["name"].dump().c_str());
        QVERIFY(ids.insert(d["id"].get<std::int64_t>()).second);
        QVERIFY(!d.contains("number_selecting"));
    }
}

void ServerMenuTest::dishesCarryPricesUnitsAndPrinterTypes() {
    std::set<int> printerTypes;
    int html = 0;
    for (const auto& d : dishes()) {
        // The price has to be a JSON string, as get throws on a number, and stod throws on text
        // that doesn't start with one.
        const std::string price = d["unit_price"].get<std::string>();
        QVERIFY(std::stod(price) > 0);
        QVERIFY(!d["unit"].get<std::string>().empty());
        QVERIFY(d["tax"].is_number());
        printerTypes.insert(d["printer_type"].get<int>());
        const Json description = d["description"];
        // Counts only descriptions that begin with the tag. One that is not a string adds 0, as
        // the type is tested before the text is read.
        html += description.is_string() && description.get<std::string>().find("<p>") == 0 ? 1 : 0;
        // The picture address is absolute and built from the server's own port and the dish id:
        // dish 101 ends in /images/dishes/101.png.
        QCOMPARE(d["image"].get<std::string>(),
                 "http://127.0.0.1:" + std::to_string(server_->port()) + "/images/dishes/" +
                     std::to_string(d["id"].get<int>()) + ".png");
    }
    QCOMPARE(printerTypes, (std::set<int>{2, 4}));
    QVERIFY(html >= 5);
}

void ServerMenuTest::combosListTheirParts() {
    std::map<std::string, std::int64_t> idsByName;
    const Json all = dishes();
    for (const auto& d : all) {
        idsByName[d["name"].get<std::string>()] = d["id"].get<std::int64_t>();
    }
    int combos = 0;
    for (const auto& d : all) {
        // A combo is recognised by a description that parses as a JSON array. With exceptions
        // turned off, HTML or empty text gives a discarded value, which is no array and is passed
        // over.
        const Json parts = Json::parse(
            d["description"].is_string() ? d["description"].get<std::string>() : std::string(),
            nullptr, false);
        if (!parts.is_array()) {
            continue;
        }
        ++combos;
        QVERIFY(parts.size() >= 2);
        for (const auto& part : parts) {
            const std::string name = part["name"].get<std::string>();
            // Must come before idsByName[name] below, which would add an unknown name with id 0.
            QVERIFY2(idsByName.count(name), name.c_str());
            QVERIFY(part["image"].get<std::string>().find(
                        "/images/dishes/" + std::to_string(idsByName[name]) + ".png") !=
                    std::string::npos);
        }
    }
    QVERIFY(combos >= 2);
}

void ServerMenuTest::categoryFilterKeepsItsSubCategories() {
    const Json* parent = nullptr;
    for (const auto& c : categories_) {
        if (!c["children"].empty()) {
            parent = &c;
            break;
        }
    }
    QVERIFY(parent);
    std::set<std::int64_t> children;
    for (const auto& child : (*parent)["children"]) {
        children.insert(child["id"].get<std::int64_t>());
    }
    // Asking for a parent must bring dishes of its children, although their category_id never
    // equals the id asked for.
    const Json filtered = dishes(std::to_string((*parent)["id"].get<int>()));
    QVERIFY(!filtered.empty());
    for (const auto& d : filtered) {
        QVERIFY(children.count(d["category_id"].get<std::int64_t>()));
    }
    QCOMPARE(server_->get("/api/v1/make-menu-search?category=abc", token_).status, 400);
}

void ServerMenuTest::dishPicturesAreServed() {
    const Json first = dishes()[0];
    const std::string url = first["image"].get<std::string>();
    // The image field holds a full address while get takes a path, so everything before /images/
    // is cut off.
    const Answer picture = server_->get(url.substr(url.find("/images/")));
    QCOMPARE(picture.status, 200);
    // rfind with position 0 matches only at the start, so this tests that the body begins with the
    // PNG signature.
    QVERIFY(picture.body.rfind("\x89PNG\r\n\x1a\n", 0) == 0);
    QCOMPARE(server_->get("/images/dishes/999999.png").status, 404);
}

void ServerMenuTest::generatorSpreadsDishesOverSections_data() {
    QTest::addColumn<int>("dishCount");
    QTest::addColumn<int>("sectionCount");
    QTest::newRow("large menu") << 5000 << 60;
    QTest::newRow("fewer dishes than sections") << 10 << 12;
    QTest::newRow("one section") << 7 << 1;
}

void ServerMenuTest::generatorSpreadsDishesOverSections() {
    QFETCH(int, dishCount);
    QFETCH(int, sectionCount);
    const demo::Menu menu = demo::generateMenu(dishCount, sectionCount);
    std::set<std::int64_t> parents;
    std::set<std::int64_t> categoryIds;
    for (const auto& c : menu.categories) {
        QVERIFY(categoryIds.insert(c.id).second);
        if (c.parentId) {
            // Only ids met so far are in the set, so a parent has to stand before its children in
            // the list.
            QVERIFY(categoryIds.count(*c.parentId));
            parents.insert(*c.parentId);
        }
    }
    std::set<std::int64_t> sections;
    for (const auto id : categoryIds) {
        if (!parents.count(id)) {
            sections.insert(id);
        }
    }
    QCOMPARE(static_cast<int>(sections.size()), sectionCount);
    QCOMPARE(static_cast<int>(menu.dishes.size()), dishCount);
    std::set<std::int64_t> used;
    for (const auto& d : menu.dishes) {
        QVERIFY(sections.count(d.categoryId));
        used.insert(d.categoryId);
    }
    // No section stays empty while there are dishes enough: 5000 dishes fill all 60 sections, and
    // 10 dishes go to 10 different ones of 12.
    QCOMPARE(static_cast<int>(used.size()), std::min(dishCount, sectionCount));
    // The same counts must give the same menu again; the last dish stands in for the rest.
    const demo::Menu again = demo::generateMenu(dishCount, sectionCount);
    QCOMPARE(again.dishes.back().name, menu.dishes.back().name);
    QCOMPARE(again.dishes.back().unitPrice, menu.dishes.back().unitPrice);
}

void ServerMenuTest::largeMenuIsServed() {
    // The shared server holds the demo menu, so the large one needs a separate instance with its
    // own login.
    DemoServer large({"--large-menu"});
    QVERIFY(large.started());
    const std::string token = large.login();
    const Answer a = large.get("/api/v1/make-menu-search?category=", token);
    QCOMPARE(a.status, 200);
    QCOMPARE(a.json["data"]["data"].size(), std::size_t{5000});
    // Going back to the demo menu on the same data folder.
    QVERIFY(large.restart());
    const Answer demoMenu = large.get("/api/v1/make-menu-search?category=", token);
    QVERIFY(demoMenu.json["data"]["data"].size() < 100);
}

ZADIRAV_TEST_GUILESS_MAIN(ServerMenuTest)

} // namespace tst_server_menu

#include "tst_server_menu.moc"
