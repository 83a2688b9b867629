#include "demo_menu.h"

#include <array>

namespace demo {

namespace {

struct DishRow {
    std::int64_t categoryId;
    const char* name;
    const char* slug;
    std::int64_t price;
    const char* unit;
};

constexpr int kKitchen = 2;
constexpr int kBar = 4;

// Drinks go to the bar printer, everything else to the kitchen.
bool isDrink(std::int64_t categoryId) {
    return categoryId >= 50 && categoryId < 60;
}

const std::array kDishes = {
    DishRow{1, "Gỏi cuốn tôm thịt", "goi-cuon-tom-thit", 45000, "Phần"},
    DishRow{1, "Chả giò rế", "cha-gio-re", 55000, "Phần"},
    DishRow{1, "Nộm hoa chuối", "nom-hoa-chuoi", 60000, "Đĩa"},
    DishRow{1, "Đậu hũ chiên sả", "dau-hu-chien-sa", 40000, "Đĩa"},
    DishRow{1, "Súp cua", "sup-cua", 50000, "Chén"},
    DishRow{1, "Khoai tây chiên", "khoai-tay-chien", 35000, "Đĩa"},
    DishRow{21, "Bò lúc lắc", "bo-luc-lac", 165000, "Đĩa"},
    DishRow{21, "Bò nướng lá lốt", "bo-nuong-la-lot", 120000, "Đĩa"},
    DishRow{21, "Bò xào thiên lý", "bo-xao-thien-ly", 130000, "Đĩa"},
    DishRow{21, "Bò sốt tiêu đen", "bo-sot-tieu-den", 150000, "Đĩa"},
    DishRow{22, "Gà nướng mật ong", "ga-nuong-mat-ong", 180000, "Nửa con"},
    DishRow{22, "Gà luộc lá chanh", "ga-luoc-la-chanh", 170000, "Nửa con"},
    DishRow{22, "Cánh gà chiên nước mắm", "canh-ga-chien-nuoc-mam", 95000, "Đĩa"},
    DishRow{23, "Tôm sú hấp bia", "tom-su-hap-bia", 220000, "Đĩa"},
    DishRow{23, "Mực chiên giòn", "muc-chien-gion", 140000, "Đĩa"},
    DishRow{23, "Cá lóc nướng trui", "ca-loc-nuong-trui", 190000, "Con"},
    DishRow{23, "Nghêu hấp sả", "ngheu-hap-sa", 90000, "Tô"},
    DishRow{23, "Cua rang me", "cua-rang-me", 350000, "Con"},
    DishRow{24, "Sườn nướng", "suon-nuong", 110000, "Đĩa"},
    DishRow{24, "Ba chỉ quay", "ba-chi-quay", 120000, "Đĩa"},
    DishRow{24, "Thịt kho tộ", "thit-kho-to", 85000, "Tộ"},
    DishRow{3, "Lẩu thái hải sản", "lau-thai-hai-san", 350000, "Nồi"},
    DishRow{3, "Lẩu gà lá é", "lau-ga-la-e", 320000, "Nồi"},
    DishRow{3, "Lẩu bò nhúng giấm", "lau-bo-nhung-giam", 340000, "Nồi"},
    DishRow{3, "Lẩu nấm chay", "lau-nam-chay", 250000, "Nồi"},
    DishRow{3, "Rau nhúng lẩu", "rau-nhung-lau", 30000, "Đĩa"},
    DishRow{4, "Cơm chiên dương châu", "com-chien-duong-chau", 75000, "Đĩa"},
    DishRow{4, "Cơm chiên cá mặn", "com-chien-ca-man", 80000, "Đĩa"},
    DishRow{4, "Mì xào hải sản", "mi-xao-hai-san", 90000, "Đĩa"},
    DishRow{4, "Miến xào cua", "mien-xao-cua", 95000, "Đĩa"},
    DishRow{4, "Cơm trắng", "com-trang", 10000, "Chén"},
    DishRow{4, "Phở bò tái", "pho-bo-tai", 65000, "Tô"},
    DishRow{51, "Cà phê đen", "ca-phe-den", 25000, "Ly"},
    DishRow{51, "Cà phê sữa", "ca-phe-sua", 29000, "Ly"},
    DishRow{51, "Bạc xỉu", "bac-xiu", 32000, "Ly"},
    DishRow{51, "Cà phê muối", "ca-phe-muoi", 35000, "Ly"},
    DishRow{52, "Trà đào cam sả", "tra-dao-cam-sa", 45000, "Ly"},
    DishRow{52, "Trà vải", "tra-vai", 42000, "Ly"},
    DishRow{52, "Trà sen vàng", "tra-sen-vang", 45000, "Ly"},
    DishRow{52, "Trà đá", "tra-da", 5000, "Ly"},
    DishRow{53, "Nước ép cam", "nuoc-ep-cam", 40000, "Ly"},
    DishRow{53, "Nước ép dưa hấu", "nuoc-ep-dua-hau", 35000, "Ly"},
    DishRow{53, "Sinh tố bơ", "sinh-to-bo", 45000, "Ly"},
    DishRow{53, "Sinh tố xoài", "sinh-to-xoai", 45000, "Ly"},
    DishRow{53, "Nước dừa tươi", "nuoc-dua-tuoi", 30000, "Trái"},
    DishRow{54, "Bia Sài Gòn", "bia-sai-gon", 20000, "Chai"},
    DishRow{54, "Bia Hà Nội", "bia-ha-noi", 20000, "Chai"},
    DishRow{54, "Bia Tiger", "bia-tiger", 25000, "Lon"},
    DishRow{54, "Bia Heineken", "bia-heineken", 30000, "Lon"},
    DishRow{54, "Nước suối", "nuoc-suoi", 10000, "Chai"},
    DishRow{54, "Nước ngọt", "nuoc-ngot", 15000, "Lon"},
    DishRow{6, "Chè khúc bạch", "che-khuc-bach", 35000, "Chén"},
    DishRow{6, "Bánh flan", "banh-flan", 20000, "Cái"},
    DishRow{6, "Rau câu dừa", "rau-cau-dua", 25000, "Phần"},
    DishRow{6, "Kem dừa", "kem-dua", 40000, "Trái"},
    DishRow{6, "Trái cây thập cẩm", "trai-cay-thap-cam", 60000, "Đĩa"},
};

struct ComboRow {
    const char* name;
    const char* slug;
    std::int64_t price;
    std::vector<std::int64_t> parts; // ids of the dishes it is made of
};

constexpr std::int64_t kFirstDishId = 101;

std::vector<ComboRow> combos() {
    return {
        {"Combo gia đình", "combo-gia-dinh", 499000, {101, 107, 127, 131, 141}},
        {"Combo lẩu thái", "combo-lau-thai", 399000, {122, 126, 146}},
        {"Combo văn phòng", "combo-van-phong", 99000, {127, 134}},
    };
}

std::string htmlDescription(const DishRow& row) {
    return std::string("<p><b>") + row.name + "</b> được chế biến trong ngày.</p>" +
           "<ul><li>Đơn vị: " + row.unit + "</li><li>Nguyên liệu tươi</li></ul>";
}

} // namespace

Menu demoMenu() {
    Menu menu;
    menu.categories = {
        {1, std::nullopt, "Khai vị", "khai-vi", "Món ăn nhẹ đầu bữa"},
        {2, std::nullopt, "Món chính", "mon-chinh", std::nullopt},
        {21, 2, "Bò", "bo", std::nullopt},
        {22, 2, "Gà", "ga", std::nullopt},
        {23, 2, "Hải sản", "hai-san", std::nullopt},
        {24, 2, "Heo", "heo", std::nullopt},
        {3, std::nullopt, "Lẩu", "lau", std::nullopt},
        {4, std::nullopt, "Cơm & Mì", "com-mi", std::nullopt},
        {5, std::nullopt, "Đồ uống", "do-uong", std::nullopt},
        {51, 5, "Cà phê", "ca-phe", std::nullopt},
        {52, 5, "Trà", "tra", std::nullopt},
        {53, 5, "Nước ép & Sinh tố", "nuoc-ep-sinh-to", std::nullopt},
        {54, 5, "Bia & Nước ngọt", "bia-nuoc-ngot", std::nullopt},
        {6, std::nullopt, "Tráng miệng", "trang-mieng", std::nullopt},
        {7, std::nullopt, "Combo", "combo", "Các phần ăn ghép"},
    };
    std::int64_t id = kFirstDishId;
    for (std::size_t i = 0; i < kDishes.size(); ++i) {
        const DishRow& row = kDishes[i];
        MenuDish dish;
        dish.id = id++;
        dish.categoryId = row.categoryId;
        dish.name = row.name;
        dish.slug = row.slug;
        dish.menuNumber = static_cast<std::int64_t>(i + 1);
        dish.unitPrice = row.price;
        dish.unit = row.unit;
        dish.printerType = isDrink(row.categoryId) ? kBar : kKitchen;
        dish.tax = isDrink(row.categoryId) ? 10.0 : 8.0;
        if (i % 3 == 0) {
            dish.description = htmlDescription(row);
        }
        dish.colour = static_cast<std::uint32_t>((0x3a7bd5u * (i + 7)) & 0xffffffu);
        menu.dishes.push_back(std::move(dish));
    }
    for (const ComboRow& combo : combos()) {
        MenuDish dish;
        dish.id = id++;
        dish.categoryId = 7;
        dish.name = combo.name;
        dish.slug = combo.slug;
        dish.menuNumber = static_cast<std::int64_t>(menu.dishes.size() + 1);
        dish.unitPrice = combo.price;
        dish.unit = "Phần";
        dish.printerType = kKitchen;
        dish.tax = 8.0;
        dish.comboParts = combo.parts;
        dish.colour = 0xfcb040;
        menu.dishes.push_back(std::move(dish));
    }
    return menu;
}

} // namespace demo
