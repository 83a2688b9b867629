/*
 * Tests how the menu page groups dishes into sections and how its two list models turn them into
 * rows. buildSections, positionIndex and jumpOffset are called directly with small inputs;
 * MenuListModel is given a whole menu and asked for heights, scroll offsets and search results.
 * MenuRailModel is given categories and a selected id, then tapped and reselected while its rows
 * are read back. Each test builds its own models, so nothing passes from one to the next, and the
 * expected heights rest on the shared width and height constants.
 */
#include "core/network/repository/category_repository.h"
#include "core/network/repository/product_repository.h"
#include "fixture.h"
#include "test_registry.h"
#include "ui/pages/menu/menu_list_model.h"
#include "ui/pages/menu/menu_rail_model.h"
#include "ui/pages/menu/menu_sections.h"

#include <QAbstractItemModelTester>
#include <QtTest>

namespace test_menu_sections {

namespace {

// An empty name becomes "Món" and the id, so dish(10, 1) is "Món 10". A dish without a name can't
// be made this way, which is why the search test fills one in by hand.
ProductModel dish(int id, int categoryId, const QString& name = {}) {
    ProductModel p;
    p.id = id;
    p.categoryId = categoryId;
    p.name = name.isEmpty() ? QStringLiteral("Món %1").arg(id) : name;
    p.unitPrice = QStringLiteral("10000");
    return p;
}

// With no children passed, the member stays at its default instead of being set to an empty list,
// which gives a plain category.
CategoryModel category(int id, const QString& title, std::vector<SubCategoryModel> children = {}) {
    CategoryModel c;
    c.id = id;
    c.title = title;
    if (!children.empty())
        c.children = std::move(children);
    return c;
}

// Keeps the order of the sections, so one comparison checks both which sections there are and how
// they follow each other.
std::vector<int> sectionIds(const std::vector<MenuSection>& sections) {
    std::vector<int> ids;
    for (const auto& s : sections)
        ids.push_back(s.id);
    return ids;
}

// With this width a dish box is 220 x 100, so a row of boxes is 112 high and a title 64.
constexpr double listWidth = 476;
// Two boxes leave 36 of the width over (476 = 2 * 220 + 36), and a row adds 12 to the height of
// its boxes. Both extras stay the same when the list gets wider, and so does the title.
constexpr double titleHeight = 64;
constexpr double rowHeight = 112;

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row, so the two names have to be changed together.
class TestMenuSections : public QObject {
    Q_OBJECT

private slots:
    void sectionsFollowCategoriesAndSubCategories() {
        const auto categories =
            rec::fromJson<CategoryRepository>(rec::parse(readFixture("menu_categories.json")))
                .data.data;
        // 2 has sub-categories 21 and 22; 3 has an empty list; 4 has none.
        const std::vector<ProductModel> products = {
            dish(1, 21), dish(2, 2), dish(3, 3), dish(4, 4), dish(5, 22), dish(6, 99), dish(7, 21)};
        const auto sections = buildSections(categories, products);

        // Sub-categories take the place of their parent: 2 gives no section of its own, and 21 and
        // 22 stand where it was. An empty child list counts as none, so 3 is a section just like
        // 4.
        QCOMPARE(sectionIds(sections), (std::vector<int>{21, 22, 3, 4}));
        QCOMPARE(sections[0].title, QStringLiteral("Phở"));
        // Sections hold indexes into products, not dish ids: 0 and 6 are the dishes with ids 1 and
        // 7. The order of products must therefore not change while the sections are in use.
        QCOMPARE(sections[0].dishes, (std::vector<int>{0, 6}));
        QCOMPARE(sections[1].dishes, (std::vector<int>{4}));
        QCOMPARE(sections[2].dishes, (std::vector<int>{2}));
        QCOMPARE(sections[3].dishes, (std::vector<int>{3}));
        // The dish under parent 2 and the one under an unknown id are in no section.
        std::size_t shown = 0;
        for (const auto& s : sections)
            shown += s.dishes.size();
        QCOMPARE(shown, std::size_t(5));
    }

    void positionIdentifier_data() {
        QTest::addColumn<QList<double>>("heights");
        QTest::addColumn<double>("offset");
        QTest::addColumn<int>("expected"); // -1: none

        // Laid end to end, these cover 0 to 100, nothing, 100 to 150 and 150 to 350. A section's
        // start belongs to it and its end does not, so one of height 0 can hold no offset.
        const QList<double> heights{100, 0, 50, 200};
        QTest::newRow("top") << heights << 0.0 << 0;
        QTest::newRow("inside first") << heights << 99.5 << 0;
        QTest::newRow("hidden section is skipped") << heights << 100.0 << 2;
        QTest::newRow("end of third") << heights << 149.0 << 2;
        QTest::newRow("boundary belongs to next") << heights << 150.0 << 3;
        QTest::newRow("past everything") << heights << 350.0 << -1;
        QTest::newRow("no sections") << QList<double>{} << 0.0 << -1;
        QTest::newRow("all hidden") << QList<double>{0, 0} << 0.0 << -1;
    }
    void positionIdentifier() {
        QFETCH(QList<double>, heights);
        QFETCH(double, offset);
        QFETCH(int, expected);
        const auto found =
            positionIndex(std::vector<double>(heights.begin(), heights.end()), offset);
        // The result is an optional index. It is mapped to -1 when empty, because 0 is a real
        // answer.
        QCOMPARE(found ? static_cast<int>(*found) : -1, expected);
    }

    // The target is the sum of the heights before the index, limited to maxExtent: index 3 gives
    // 100 + 0 + 50 = 150, or 120 when the list can scroll no further than 120.
    void jumpTarget_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("maxExtent");
        QTest::addColumn<double>("expected");
        QTest::newRow("first") << 0 << 1000.0 << 0.0;
        QTest::newRow("after a hidden one") << 2 << 1000.0 << 100.0;
        QTest::newRow("last") << 3 << 1000.0 << 150.0;
        QTest::newRow("capped at the extent") << 3 << 120.0 << 120.0;
        QTest::newRow("nothing to scroll") << 3 << 0.0 << 0.0;
    }
    void jumpTarget() {
        QFETCH(int, index);
        QFETCH(double, maxExtent);
        QFETCH(double, expected);
        QCOMPARE(jumpOffset({100, 0, 50, 200}, static_cast<std::size_t>(index), maxExtent),
                 expected);
    }

    // Rows 0 to 2 are A's title and two dish rows, row 3 is C's title, row 4 its dish row and row
    // 5 the end marker. The row numbers used below depend on this layout.
    void listModelRowsAndSectionGeometry() {
        MenuListModel model;
        model.setListWidth(listWidth);
        model.setEndMarkerHeight(300);
        const std::vector<CategoryModel> categories = {category(1, "A"), category(2, "  "),
                                                       category(3, "C")};
        model.setMenu(
            buildMenuData(categories, {dish(10, 1), dish(11, 1), dish(12, 1), dish(20, 3)}));

        // A: title + 2 rows; the empty section 2: nothing; C: title + 1 row; the end marker.
        QCOMPARE(model.rowCount(), 3 + 2 + 1);
        // The empty section keeps an entry of height 0, so places in this list still match the
        // sections: 288, 0, 176, 300. The end marker counts as a last section.
        QCOMPARE(model.sectionHeights(), (std::vector<double>{titleHeight + 2 * rowHeight, 0,
                                                              titleHeight + rowHeight, 300}));
        QCOMPARE(model.contentHeight(), titleHeight * 2 + rowHeight * 3 + 300);
        QCOMPARE(model.data(model.index(0), MenuListModel::TitleRole).toString(),
                 QStringLiteral("A"));
        // Three dishes at two to a row leave one for the second row.
        QCOMPARE(model.data(model.index(2), MenuListModel::DishesRole).toList().size(), 1);
        QCOMPARE(model.data(model.index(5), MenuListModel::SectionIdRole).toString(),
                 QStringLiteral("more"));

        QCOMPARE(model.positionIdentifier(0), QStringLiteral("1"));
        // 288 and 464 are the exact ends of A and C, and each offset already belongs to what comes
        // next. The full height, 764, is past the end marker and gives an empty string.
        QCOMPARE(model.positionIdentifier(titleHeight + 2 * rowHeight), QStringLiteral("3"));
        QCOMPARE(model.positionIdentifier(titleHeight * 2 + rowHeight * 3), QStringLiteral("more"));
        QCOMPARE(model.positionIdentifier(model.contentHeight()), QString());

        // Section 3 starts after A; the end marker is short enough that the cap applies to it.
        QCOMPARE(model.jumpTarget("3", 200), titleHeight + 2 * rowHeight);
        // The end marker starts at 464, but 764 of content in a view of 400 scrolls only to 364.
        QCOMPARE(model.jumpTarget("more", 400), model.contentHeight() - 400);
        // Section 2 has no rows, so its target is the place where it would be, the start of
        // section 3. An unknown id gives -1, which can't be a real offset.
        QCOMPARE(model.jumpTarget("2", 200), titleHeight + 2 * rowHeight);
        QCOMPARE(model.jumpTarget("404", 200), -1.0);

        // Rows and offsets agree.
        for (int row = 0; row < model.rowCount(); ++row) {
            // The exact start of a row belongs to that row and not to the one above. This has to
            // hold for title, dish and end rows alike, whose heights differ.
            QCOMPARE(model.rowAt(model.rowOffset(row)), row);
            QCOMPARE(model.rowAt(model.rowOffset(row) + 1), row);
        }
    }

    void rowHeightsFollowTheWidth() {
        MenuListModel model;
        model.setMenu(buildMenuData({category(1, "A")}, {dish(10, 1), dish(11, 1), dish(12, 1)}));
        // The width comes after the menu here, so it has to resize rows that already exist.
        model.setListWidth(listWidth);
        QCOMPARE(model.sectionHeights().front(), titleHeight + 2 * rowHeight);
        model.setListWidth(2 * listWidth - 36); // boxes twice as wide: 440 x 200
        // The box height doubles but the 12 and the title do not, so the section grows from 288 to
        // 64 + 2 * 212 = 488.
        QCOMPARE(model.sectionHeights().front(), titleHeight + 2 * 212.0);
        QCOMPARE(model.data(model.index(1), MenuListModel::RowHeightRole).toDouble(), 212.0);
    }

    void searchHidesSectionsWithoutMatches_data() {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("shownSections");
        QTest::newRow("empty shows all") << "" << QStringList{"1", "2"};
        QTest::newRow("case is ignored") << "PHỞ" << QStringList{"1"};
        QTest::newRow("part of a name") << "đá" << QStringList{"2"};
        // A letter typed plain also finds its marked forms, so "pho" matches "Phở". A typed mark
        // has to be the same one: "phô" has ô where the name has ơ.
        QTest::newRow("typed without accents") << "pho" << QStringList{"1"};
        QTest::newRow("a typed accent only itself") << "phô" << QStringList{};
        QTest::newRow("no match") << "pizza" << QStringList{};
    }
    void searchHidesSectionsWithoutMatches() {
        QFETCH(QString, keyword);
        QFETCH(QStringList, shownSections);
        MenuListModel model;
        model.setListWidth(listWidth);
        model.setEndMarkerHeight(300);
        // The last dish has no name. If it matched by mistake, section 2 would show up for
        // "pizza".
        model.setMenu(
            buildMenuData({category(1, "Món"), category(2, "Đồ uống")},
                          {dish(10, 1, "Phở bò"), dish(11, 1, "Bún chả"), dish(20, 2, "Trà đá"),
                           ProductModel{.id = 21, .categoryId = 2}}));
        model.setKeyword(keyword);

        QStringList shown;
        const auto heights = model.sectionHeights();
        // Stops before the third height, which is that of the end marker. A section without
        // matches keeps its place in both lists and is told by its height of 0.
        for (int i = 0; i < 2; ++i) {
            if (heights[static_cast<std::size_t>(i)] > 0)
                shown << model.sectionIds().at(i);
        }
        QCOMPARE(shown, shownSections);
        QCOMPARE(model.visibleSectionCount(), shownSections.size());
        // With nothing left only the end row remains, saying that nothing was found, and it is
        // never a section to select.
        QCOMPARE(model.nothingFound(), shownSections.isEmpty());
        if (shownSections.isEmpty()) {
            QCOMPARE(model.rowCount(), 1);
            QCOMPARE(model.positionIdentifier(0), QStringLiteral("more"));
        } else {
            // The first match moves up to the top: for "đá", offset 0 lies in section 2, as
            // section 1 takes no room.
            QCOMPARE(model.positionIdentifier(0), shownSections.first());
        }
    }

    void visibleSectionsNeedATenthOnScreen() {
        MenuListModel model;
        model.setListWidth(listWidth);
        model.setEndMarkerHeight(300);
        // Sections 1 and 2 are 400 high each (title + 3 rows... 64 + 3 * 112).
        std::vector<ProductModel> dishes;
        // The dishes of the two sections alternate, so each section has to be gathered from a
        // mixed list.
        for (int i = 0; i < 6; ++i) {
            dishes.push_back(dish(100 + i, 1));
            dishes.push_back(dish(200 + i, 2));
        }
        model.setMenu(buildMenuData({category(1, "A"), category(2, "B")}, dishes));
        const double sectionHeight = titleHeight + 3 * rowHeight;
        QCOMPARE(model.visibleSectionIds(0, 300), (QVariantList{1}));
        // 10 % of B on screen counts; just below it does not.
        QCOMPARE(model.visibleSectionIds(sectionHeight * 0.1, sectionHeight), (QVariantList{1, 2}));
        // The arguments are the scroll offset and the height of the view. From 40, a view of 400
        // ends at 440 and shows 40 of B's 400; from 39 it shows 39, less than a tenth.
        QCOMPARE(model.visibleSectionIds(sectionHeight * 0.1 - 1, sectionHeight),
                 (QVariantList{1}));
    }

    void railExpandsTheGroupOfTheSelectedSection() {
        MenuRailModel rail;
        const std::vector<CategoryModel> categories = {
            category(1, "Khai vị"),
            category(2, "Món chính", {{21, " Phở ", {}, {}, {}}, {22, "Cơm", {}, {}, {}}}),
            category(3, "Lẩu", {{31, "Lẩu thái", {}, {}, {}}})};
        rail.setCategories(categories, 21);
        // Rows shift whenever a group opens or closes, so line(4, ...) is Lẩu only while the rail
        // is in its first state.
        const auto line = [&](int row, int role) { return rail.data(rail.index(row), role); };

        // Khai vị, Món chính (expanded) with Phở (selected) and Cơm, Lẩu collapsed.
        QCOMPARE(rail.rowCount(), 5);
        QCOMPARE(line(1, MenuRailModel::ExpandedRole).toBool(), true);
        // The title went in with spaces around it and is shown trimmed.
        QCOMPARE(line(2, MenuRailModel::TitleRole).toString(), QStringLiteral("Phở"));
        QCOMPARE(line(2, MenuRailModel::SelectedRole).toBool(), true);
        QCOMPARE(line(1, MenuRailModel::SelectedRole).toBool(), false);
        QCOMPARE(line(4, MenuRailModel::ExpandedRole).toBool(), false);
        QCOMPARE(rail.rowOfSubCategory(22), 3);
        // 31 exists, but its group is closed, so it has no row. In the next check 1 is passed over
        // as a plain category and 31 as hidden, which leaves 22 in row 3.
        QCOMPARE(rail.rowOfSubCategory(31), -1);
        QCOMPARE(rail.firstShownSubCategoryRow({1, 31, 22}), 3);

        // Expanding Lẩu yields its first section; both groups are open until the next selection.
        QCOMPARE(rail.toggleGroup(3), 31);
        QCOMPARE(rail.rowCount(), 6);
        // Closing a group takes its two lines away, and -1 says there is no section to go to.
        QCOMPARE(rail.toggleGroup(2), -1);
        QCOMPARE(rail.rowCount(), 4);

        // Selecting a plain category rebuilds the rail with every group closed.
        QSignalSpy rebuilt(&rail, &MenuRailModel::rebuilt);
        // The spy starts after the taps, so the one signal counted comes from this selection. Lẩu,
        // still open from its tap, closes with it.
        rail.setSelectedId(1);
        QCOMPARE(rebuilt.size(), 1);
        QCOMPARE(rail.rowCount(), 3);
        QCOMPARE(line(0, MenuRailModel::SelectedRole).toBool(), true);
    }

    // A new section changes the rail as building it afresh for that section would (groups
    // opened by a tap closed again, the view told to go to its top), told as rows opened,
    // closed and changed, so the view keeps the lines it has.
    void railSelectionChangesAsAFreshRail_data() {
        // A tapped of 0 means no tap and a selected of -1 no selection; the test turns the latter
        // into an empty optional.
        QTest::addColumn<int>("tapped");
        QTest::addColumn<int>("selected");
        QTest::addRow("sub-category in the same group") << 0 << 22;
        QTest::addRow("sub-category of a closed group") << 0 << 31;
        QTest::addRow("plain category: every group closed") << 0 << 1;
        QTest::addRow("group opened by a tap closes") << 3 << 22;
        QTest::addRow("nothing selected") << 3 << -1;
    }
    void railSelectionChangesAsAFreshRail() {
        QFETCH(int, tapped);
        QFETCH(int, selected);
        const std::vector<CategoryModel> categories = {
            category(1, "Khai vị"),
            category(2, "Món chính", {{21, "Phở", {}, {}, {}}, {22, "Cơm", {}, {}, {}}}),
            category(3, "Lẩu", {{31, "Lẩu thái", {}, {}, {}}, {32, "Lẩu nấm", {}, {}, {}}}),
            category(4, "Đồ uống")};
        const std::optional<int> selection =
            selected < 0 ? std::nullopt : std::optional<int>(selected);
        MenuRailModel rail;
        rail.setCategories(categories, 21);
        if (tapped > 0)
            rail.toggleGroup(tapped);
        // Attached after the first build and the tap, so it watches only the change under test. It
        // fails the test when the row signals and the rows disagree.
        const QAbstractItemModelTester tester(
            &rail, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(&rail, &QAbstractItemModel::modelReset);
        QSignalSpy rebuilt(&rail, &MenuRailModel::rebuilt);

        rail.setSelectedId(selection);

        MenuRailModel fresh;
        // This rail gets the selection together with its categories and goes through no change,
        // which makes it the reference for the end state.
        fresh.setCategories(categories, selection);
        const auto lines = [](const MenuRailModel& model) {
            QStringList out;
            for (int row = 0; row < model.rowCount(); ++row) {
                QStringList line;
                for (const int role :
                     {MenuRailModel::KindRole, MenuRailModel::ItemIdRole, MenuRailModel::TitleRole,
                      MenuRailModel::SelectedRole, MenuRailModel::ExpandedRole})
                    line << model.data(model.index(row), role).toString();
                out << line.join(QLatin1Char('/'));
            }
            return out;
        };
        QCOMPARE(lines(rail), lines(fresh));
        // Equal rows could also come from a model reset, which would make a view drop its lines.
        // The rebuilt signal is still due once, even when no group opens or closes.
        QCOMPARE(resets.size(), 0);
        QCOMPARE(rebuilt.size(), 1);
    }
};

ZADIRAV_TEST_GUILESS_MAIN(TestMenuSections)

} // namespace test_menu_sections

#include "test_menu_sections.moc"
